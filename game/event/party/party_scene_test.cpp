#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sorting_group.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/slot.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/event/party/party_opening_scene.h"
#include "game/event/party/party_opening_scene_stage_0.h"
#include "game/event/party/party_scene.h"
#include "game/event/party/party_scene_stage_0.h"
#include "game/event/party/party_test_support.h"

namespace Game::Quilvara::Scripts::Party::Test {
namespace {

using Chain::PrincessHandOver;
using Character = PrincessHandOver::Character;

PartyOpeningScene_Stage_0* OpeningStage(PartyStage& f) {
  engine::GameObject* go = f.h.Find("Stage_0");
  return go ? go->GetComponent<PartyOpeningScene_Stage_0>() : nullptr;
}
PartyScene* Party(PartyStage& f) {
  engine::GameObject* go = f.h.Find("Scene");
  return go ? go->GetComponent<PartyScene>() : nullptr;
}
PartyScene_Stage_0* WalkIn(PartyStage& f) {
  engine::GameObject* go = f.h.Find("Stage_0");
  return go ? go->GetComponent<PartyScene_Stage_0>() : nullptr;
}
std::string SkinOf(const engine::Ref<engine::SkeletonAnimation>& spine) {
  const engine::skeleton::Skin* skin = spine->Skeleton()->skin();
  return skin ? skin->name() : std::string();
}
bool SceneExists(const std::string& name) {
  return std::filesystem::exists(std::string(QV_SOURCE_DIR) + "/assets/Scenes/" + name + ".json");
}

// A princess dressed and parked under GameData, as the dressing room leaves her.
Character* ParkDressedPrincess(bool handItem) {
  GameData& gd = *GameData::Instance();
  Character* cha = gd.GetCharacter(nullptr);
  for (engine::SkeletonAnimation* s : cha->gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(true))
    if (!s->Skeleton()) s->Initialize(false);
  cha->Init(gd.selectRace, GameData::EBasicCostumeType::Dress, true);
  if (handItem) cha->spineArm->Skeleton()->SetAttachment("item", "item_free_1");
  PrincessHandOver::Park(cha);
  gd.moveSceneFrom = gd.Party;
  return cha;
}

// The invitation plays row after row: the walk, the companion's greeting, two
// narrations, the gift, the surprise, the popup, the companion's rise and its
// line; its end starts the chain: the party noted, the custom scenes shuffled,
// the first one opened behind the white fade. Both cut-scene skeletons wear the
// chosen race.
TEST(Party_Opening, PlaysTheInvitationAndStartsTheChain) {
  PartyStage f;
  f.Load("12.QV_Party_OP", GameData::ERaceType::asian);
  PartyOpeningScene_Stage_0* stage = OpeningStage(f);
  ASSERT_TRUE(stage);
  EXPECT_EQ(SkinOf(stage->character), "asian");
  EXPECT_EQ(SkinOf(stage->tuffaloo_mini), "asian");
  EXPECT_EQ(GameData::Instance()->aniPrefix, "game07_party/");
  EXPECT_EQ(f.PlayTimes("bgm_party_intro").size(), 1u);
  EXPECT_TRUE(f.HasEvent("session_start_Party_Op"));
  EXPECT_FALSE(stage->tuffaloo_mini->gameObject()->activeSelf());

  f.h.Advance(2.1f);
  EXPECT_NEAR(stage->character->transform()->localPosition().x, -1.37f, 1e-3f);
  EXPECT_TRUE(stage->tuffaloo_mini->gameObject()->activeSelf()) << "the mini companion comes as she stops";

  engine::GameObject* popup = stage->_popup ? stage->_popup->gameObject() : nullptr;
  ASSERT_TRUE(popup);
  ASSERT_TRUE(f.h.StepUntil([&] { return popup->activeSelf(); }, 20.0f)) << "the invitation opens";
  const float popupAt = f.Now();
  EXPECT_GT(popupAt, 10.0f) << "the rows before it ran their whole length";
  EXPECT_FALSE(f.HasEvent("session_start_Party_Decor"));

  ASSERT_TRUE(f.h.StepUntil([] { return GameData::Instance()->customsSceneIdx == 1; }, 10.0f));
  EXPECT_TRUE(f.HasEvent("session_start_Party_Decor"));
  const GameData& gd = *GameData::Instance();
  EXPECT_EQ(gd.moveSceneFrom, "12.QV_Party");
  std::vector<std::string> custom(gd.customScenes.begin(), gd.customScenes.end());
  std::sort(custom.begin(), custom.end());
  EXPECT_EQ(custom, (std::vector<std::string>{"6.QV_Hair", "7.QV_Makeup"}));
  EXPECT_EQ(stage->tuffaloo->transform()->localPosition().y, 0.0f) << "the companion has risen in";
  EXPECT_TRUE(popup->activeSelf()) << "the popup stays until the scene change";

  // Each row started from the end of the one before.
  const std::vector<std::string> order = {"intro_princess_appear", "narr_princess_65",  "narr_princess_66",
                                          "intro_princess_surprise", "intro_princess_joy", "eff_object_appear_02",
                                          "intro_particle",          "narr_princess_67"};
  double last = -1.0;
  for (const std::string& clip : order) {
    SCOPED_TRACE(clip);
    const std::vector<double> at = f.PlayTimes(clip);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GT(at[0], last);
    last = at[0];
  }
  EXPECT_EQ(f.Problems(), std::vector<std::string>{});

  const std::string first = gd.customScenes[0];
  if (SceneExists(first)) {
    EXPECT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == first; }, 5.0f)) << "the first custom scene opens";
  }
}

// Back during the invitation leaves for the lobby with the party's back click;
// the chain never starts, even when the cut scene's last animation ends later.
TEST(Party_Opening, BackLeavesForTheLobbyWithoutTheChain) {
  PartyStage f;
  f.Load("12.QV_Party_OP");
  f.h.Advance(4.0f);
  auto* scene = f.h.Find("Scene")->GetComponent<PartyOpeningScene>();
  scene->OnBackButton();
  EXPECT_TRUE(f.HasEvent("contents_click_Party_Back"));
  EXPECT_TRUE(OpeningStage(f)->IsStopped());
  EXPECT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == "5.QV_Lobby"; }, 10.0f));
  f.h.Advance(15.0f);
  const GameData& gd = *GameData::Instance();
  EXPECT_EQ(gd.moveSceneFrom, gd.Lobby) << "the lobby's own, untouched";
  EXPECT_EQ(gd.customsSceneIdx, 0);
  EXPECT_FALSE(f.HasEvent("session_start_Party_Decor"));
}

// The party takes the parked princess from the dressing room and walks her in:
// small and far at first, growing towards the runway for 6 s with seven steps
// 0.9 s apart; the stage ends 5 s into the walk, the white fade covers the
// switch, the runway stage starts behind the full white and takes her over;
// leaving from there parks her again for the lobby.
TEST(Party_Scene, WalksTheParkedPrincessInAndSwitchesBehindTheFade) {
  PartyStage f;
  GameData::Instance()->selectRace = GameData::ERaceType::black;
  Character* parked = ParkDressedPrincess(false);
  const engine::Ref<Character> her(parked);
  ASSERT_TRUE(f.h.LoadScene("12.QV_Party"));
  PartyScene* scene = Party(f);
  PartyScene_Stage_0* walk = WalkIn(f);
  ASSERT_TRUE(scene && walk);
  EXPECT_EQ(walk->character.Get(), her.Get()) << "the parked princess, not the scene's own";
  EXPECT_EQ(PrincessHandOver::ScenePrincess(*scene), her.Get());
  EXPECT_EQ(f.h.Find("Root")->GetComponentsInChildren<Character>(true).size(), 1u);
  EXPECT_EQ(GameData::Instance()->aniPrefix, "game07_party/02_cutscene/");
  EXPECT_EQ(f.PlayTimes("bgm_party_enter").size(), 1u);
  EXPECT_TRUE(f.HasEvent("session_start_Party_Show"));
  engine::Transform* t = her->transform();
  EXPECT_NEAR(t->localScale().x, 0.1f, 1e-4f);
  EXPECT_NEAR(t->localPosition().y, 1.9f, 1e-4f);
  EXPECT_EQ(her->GetComponent<engine::SortingGroup>()->sortingOrder(), 2);
  EXPECT_TRUE(f.h.Find("Stage_0/Effect_02_WalkIn(Clone)")) << "the walk-in effect under the stage";

  const float start = f.Now();
  ASSERT_TRUE(f.h.StepUntil([&] { return !f.PlayTimes("cut_princess_joy").empty(); }, 3.0f));
  const float walkAt = f.Now();
  EXPECT_NEAR(walkAt - start, 1.0f, 0.05f) << "a second of idle first";
  walk->StartStep(1);  // a late repeat changes nothing
  EXPECT_EQ(f.PlayTimes("cut_princess_joy").size(), 1u);

  f.h.Advance(3.0f);
  EXPECT_GT(t->localScale().x, 0.14f);
  EXPECT_LT(t->localPosition().y, 1.0f);
  EXPECT_TRUE(walk->gameObject()->activeSelf());

  ASSERT_TRUE(f.h.StepUntil([&] { return scene->currentStage == 1; }, 6.0f));
  const float runwayAt = f.Now();
  EXPECT_GE(runwayAt - walkAt, 5.0f + 0.8f - 0.05f) << "the runway starts behind the full white";
  EXPECT_FALSE(walk->gameObject()->activeSelf());
  const std::vector<double> steps = f.PlayTimes("intro_princess_foot");
  ASSERT_EQ(steps.size(), 7u);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.9, 0.02);
  EXPECT_NEAR(steps.back() - steps.front(), 5.4, 0.05) << "the last at 5.5 s into the walk";

  EXPECT_EQ(her->transform()->parent(), f.h.Find("Stage_1")->transform()) << "the runway has her";
  scene->OnBackButton();
  ASSERT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == "5.QV_Lobby"; }, 10.0f)) << "then the lobby";
  f.h.Advance(2.0f);
  EXPECT_EQ(f.PlayTimes("intro_princess_foot").size(), 7u);
  EXPECT_EQ(PrincessHandOver::Parked(), her.Get()) << "she waits for the lobby";
}

// With nobody parked the scene's own princess walks, dressed at random for the
// chosen race; a hand item from the dressing room hides the bare right hand.
TEST(Party_Scene, OwnPrincessWithNoneParkedAndTheHandItemRule) {
  {
    PartyStage f;
    f.Load("12.QV_Party", GameData::ERaceType::asian);
    PartyScene_Stage_0* walk = WalkIn(f);
    ASSERT_TRUE(walk && walk->character);
    EXPECT_EQ(walk->character->gameObject(), f.h.Find("Root/Character"));
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
  }
  {
    PartyStage f;
    const engine::Ref<Character> her(ParkDressedPrincess(true));
    ASSERT_TRUE(f.h.LoadScene("12.QV_Party"));
    engine::skeleton::Skeleton* arm = her->spineArm->Skeleton();
    EXPECT_EQ(arm->FindSlot("item")->attachmentName(), "item_free_1") << "she keeps the item";
    EXPECT_EQ(arm->FindSlot("pri_hand_r")->attachment(), nullptr) << "no bare hand under it";
  }
}

// Back during the walk: the party's back click, the walk's tweens and footsteps
// stopped, the princess parked for the lobby.
TEST(Party_Scene, BackParksThePrincess) {
  PartyStage f;
  const engine::Ref<Character> her(ParkDressedPrincess(false));
  ASSERT_TRUE(f.h.LoadScene("12.QV_Party"));
  f.h.Advance(2.0f);
  const size_t steps = f.PlayTimes("intro_princess_foot").size();
  Party(f)->OnBackButton();
  EXPECT_TRUE(f.HasEvent("contents_click_Party_Back"));
  EXPECT_EQ(PrincessHandOver::Parked(), her.Get());
  const float scale = her->transform()->localScale().x;
  f.h.Advance(1.0f);
  EXPECT_EQ(her->transform()->localScale().x, scale) << "her walk is stopped";
  EXPECT_EQ(f.PlayTimes("intro_princess_foot").size(), steps);
  EXPECT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == "5.QV_Lobby"; }, 10.0f));
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Party::Test
