// The spa scene on its shipped scene "10.QV_Spa": the stage chosen by the
// stored visit count, the end and the back button leading to the lobby, and the
// shared princess reset on leaving only after a stage changed her.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "game/frame/scratch.h"
#include "game/salon/spa/spa_scene_stage_hair_care.h"
#include "game/salon/spa/spa_scene_stage_skin_care.h"
#include "game/salon/spa/spa_test_support.h"

namespace Game::Quilvara::Scripts::Spa::Test {
namespace {

using Tavoli::Quilvara::Scripts::Common::Scratch;

// Visit n plays stages[n mod 2] and stores n + 1 at once; absent counts as 0.
TEST(Spa_Scene, TheStoredCountChoosesTheStageAndGrowsByOne) {
  struct Case {
    int stored;  // < 0: no key
    int stage;
  };
  for (const Case c : {Case{-1, 0}, Case{1, 1}, Case{6, 0}, Case{7, 1}}) {
    SpaVisit t(c.stored);
    SpaScene* scene = t.Scene();
    ASSERT_TRUE(scene) << c.stored;
    EXPECT_EQ(scene->currentStage, c.stage) << c.stored;
    EXPECT_EQ(scene->spaStage.Get(), scene->stages[c.stage].Get()) << c.stored;
    EXPECT_TRUE(scene->stages[c.stage]->gameObject()->activeSelf()) << c.stored;
    EXPECT_FALSE(scene->stages[1 - c.stage]->gameObject()->activeSelf()) << c.stored;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_spa_enter", -1), (c.stored < 0 ? 0 : c.stored) + 1) << c.stored;
    EXPECT_EQ(GameData::Instance()->aniPrefix, "game05_spa/");
    EXPECT_TRUE(t.LogLine("start contents_playtime_Spa"));
  }
  EXPECT_EQ(SpaScene::StageForCount(-3), 1);
}

// Back leaves for the lobby with the spa's click; the count stays grown.
TEST(Spa_Scene, BackLeavesForTheLobby) {
  SpaVisit t(1);
  t.Scene()->OnBackButton();
  t.h.Step();
  EXPECT_TRUE(t.Logged("contents_click_Spa_Back"));
  ASSERT_TRUE(t.InLobby());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("qv_spa_enter", -1), 2);
}

// Left before any change, the parked princess keeps her hair and face.
TEST(Spa_Scene, LeavingUnchangedLeavesThePrincessAlone) {
  SpaVisit t(1);
  Character* princess = t.Parked();
  ASSERT_TRUE(princess);
  princess->SetHair(7);
  const engine::Ref<engine::GameObject> hair7 = princess->hairs[7];
  t.h.Advance(1.5f);  // the crown step: nothing changed yet
  EXPECT_FALSE(GameData::Instance()->isCharacterChange);
  t.Scene()->OnBackButton();
  ASSERT_TRUE(t.InLobby());
  ASSERT_TRUE(hair7);
  EXPECT_EQ(princess->GetHairIdx(), 7);
  EXPECT_TRUE(hair7->activeSelf());
  EXPECT_FALSE(t.LogLine("hair"));
  EXPECT_FALSE(t.LogLine("skin"));
}

// After hair care changed her: twelve fresh styles under her hair holder, the
// race's default shown, the painting flag cleared.
TEST(Spa_Scene, LeavingAfterHairCareGivesBackTheRaceHair) {
  SpaVisit t(1, GameData::ERaceType::asian);
  Character* princess = t.Parked();
  ASSERT_TRUE(princess);
  princess->SetHair(9);
  princess->isInitPainting = true;
  const engine::Ref<engine::GameObject> old = princess->hairs[9];
  GameData::Instance()->isCharacterChange = true;
  t.Scene()->MoveScene(GameData::Instance()->Lobby, SpaScene::ScreenEffectType::None);
  EXPECT_TRUE(t.LogLine("hair"));
  t.h.Step();
  EXPECT_FALSE(old);
  Character* p = t.Parked();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->hairs.size(), 12u);
  EXPECT_EQ(p->GetHairIdx(), 1);
  EXPECT_FALSE(p->isInitPainting);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(p->hairs[i]) << i;
    EXPECT_EQ(p->hairs[i]->activeSelf(), i == 1) << i;
    EXPECT_EQ(p->hairs[i]->transform()->parent(), p->attachHair->transform()) << i;
  }
  EXPECT_EQ(p->hairs[0]->name(), "Hair_Free_0(Clone)");
  EXPECT_EQ(p->hairs[4]->name(), "Hair_Pay_0(Clone)");
  ASSERT_TRUE(t.InLobby());
}

// After skin care changed her: the race's face sprites and eye skin, the brow
// and cheek sprites off, each layer prepared on the race's plain template.
TEST(Spa_Scene, LeavingAfterSkinCareTakesTheMakeupOff) {
  SpaVisit t(0, GameData::ERaceType::black);
  Character* princess = t.Parked();
  ASSERT_TRUE(princess);
  princess->SetRaceMakeup(GameData::ERaceType::white);
  GameData::Instance()->isCharacterChange = true;
  SpaScene* scene = t.Scene();
  t.Scene()->MoveScene(GameData::Instance()->Lobby, SpaScene::ScreenEffectType::None);
  EXPECT_TRUE(t.LogLine("skin"));
  EXPECT_EQ(princess->spriteLips->sprite()->name().rfind("princess_black_lips", 0), 0u);
  EXPECT_EQ(princess->spineEye->Skeleton()->skin()->name(), "black");
  EXPECT_FALSE(princess->spriteEyeBrowR->enabled());
  EXPECT_FALSE(princess->spriteCheekL->enabled());
  auto layer = [](engine::SpriteRenderer* sprite, const char* child) {
    engine::Transform* tr = sprite->transform()->Find(child);
    return tr ? tr->gameObject()->GetComponent<Scratch>() : nullptr;
  };
  Scratch* lips = layer(princess->spriteLips.Get(), "Scratch_Lipstick");
  ASSERT_TRUE(lips);
  EXPECT_EQ(lips->sketchTexture, scene->lipstickBaseTextures[2]);
  Scratch* liner = layer(princess->spriteEyeLashL.Get(), "Scratch_Liner");
  ASSERT_TRUE(liner);
  EXPECT_EQ(liner->sketchTexture, scene->linerTextures[2]);
  Scratch* brow = layer(princess->spriteEyeBrowR.Get(), "Scratch_Brow");
  ASSERT_TRUE(brow);
  EXPECT_EQ(brow->sketchTexture, scene->browTextures[2]);
  ASSERT_TRUE(t.InLobby());
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Spa::Test
