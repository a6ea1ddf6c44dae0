#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/device/analytics.h"
#include "engine/device/java_bridge.h"
#include "engine/player/harness.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/slot.h"
#include "game/event/afternoon_tea/afternoon_tea_opening_scene.h"
#include "game/event/afternoon_tea/afternoon_tea_opening_scene_stage_0.h"
#include "game/event/afternoon_tea/afternoon_tea_scene.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/event/register_event.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "game/salon/common/mini_game_stage.h"
#include "game/salon/common/register_minigame.h"
#include "module/effects/screen_effect_manager.h"
#include "module/register_module.h"
#include "module/server/server_manager.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::AfternoonTea::Test {
namespace {

using Chain::PrincessHandOver;
using Character = PrincessHandOver::Character;
using Tavoli::Quilvara::Scripts::Common::GameData;
using ERaceType = GameData::ERaceType;

engine::HarnessConfig TeaConfig(uint64_t seed = 12345) {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    RegisterMiniGameTypes(e);
    RegisterEventTypes(e);
  };
  c.settings = {"server.base_url=http://127.0.0.1:9", "analytics.start_delay_ms=0", "plugin.interstitial_seconds=1"};
  c.seed = seed;
  return c;
}

// The shipped tea scenes on the stepped clock, analytics started.
struct TeaStage {
  engine::Harness h;
  explicit TeaStage(uint64_t seed = 12345) : h(TeaConfig(seed)) {
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    h.Step();
  }
  // The ad policy on the stored fallback init reply (interstitials on).
  void EnableAds() {
    bool answered = false;
    Pavix::Module::Server::ServerManager::Instance()->InitRequest([&](auto) { answered = true; });
    EXPECT_TRUE(h.StepUntil([&] { return answered; }));
    h.engine().Get<engine::JavaBridge>().ClearCalls();
    h.log().Clear();  // the refused connection's line
  }
  int Interstitials() {
    int n = 0;
    for (const engine::JavaCall& c : h.engine().Get<engine::JavaBridge>().calls())
      n += c.className.ends_with("AdmobManager") && c.method == "showInterstitial";
    return n;
  }
  // Loads the opening as the lobby opens it, `race` chosen.
  void LoadOpening(ERaceType race) {
    GameData& gd = *GameData::Instance();
    gd.selectRace = race;
    gd.moveSceneFrom = gd.Lobby;
    gd.customsSceneIdx = 0;
    EXPECT_TRUE(h.LoadScene("11.QV_AfternoonTea_OP"));
    h.Step();
  }
  AfternoonTeaOpeningScene_Stage_0* Opening() {
    engine::GameObject* go = h.Find("Stage_0");
    return go ? go->GetComponent<AfternoonTeaOpeningScene_Stage_0>() : nullptr;
  }
  template <class T>
  T* Director() {
    engine::GameObject* go = h.Find("Scene");
    return go ? go->GetComponent<T>() : nullptr;
  }
  std::string ActiveScene() { return h.engine().scenes().activeSceneName(); }
  bool HasEvent(const std::string& name) { return h.HasEvent(name); }
  std::vector<double> PlayTimes(const std::string& clip) { return h.PlayTimes(clip); }
  std::vector<std::string> Problems() { return h.Complaints(); }
};

Pavix::Module::ScreenEffect::ScreenEffectManager& Effects() {
  return *Pavix::Module::ScreenEffect::ScreenEffectManager::Instance();
}
float FadeAlpha() { return Effects().Fade()->image()->color().a; }
bool ProgressShown() { return Effects().LoadingProgress()->gameObject()->activeSelf(); }
bool SpriteShown() { return Effects().LoadingSprite()->gameObject()->activeSelf(); }

std::string Shown(engine::SkeletonAnimation* spine, const char* slot) {
  const engine::skeleton::Slot* s = spine->Skeleton()->FindSlot(slot);
  return s ? s->attachmentName() : std::string();
}
bool SceneExists(const std::string& name) {
  return std::filesystem::exists(std::string(QV_SOURCE_DIR) + "/assets/Scenes/" + name + ".json");
}

// The friend is one of the two other races, never the princess's own, and both
// occur: by the draw itself and by the opening's creation under many seeds.
TEST(Tea_Opening, FriendRaceIsNeverThePrincesssOwn) {
  {
    TeaStage f;
    for (ERaceType race : {ERaceType::white, ERaceType::asian, ERaceType::black}) {
      std::set<ERaceType> seen;
      for (int i = 0; i < 300; ++i) seen.insert(AfternoonTeaOpeningScene::PickFriendRace(race));
      EXPECT_EQ(seen.size(), 2u);
      EXPECT_EQ(seen.count(race), 0u);
    }
  }
  std::set<ERaceType> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    TeaStage f(seed);
    f.LoadOpening(ERaceType::asian);
    EXPECT_NE(GameData::Instance()->friendRace, ERaceType::asian) << "seed " << seed;
    seen.insert(GameData::Instance()->friendRace);
  }
  EXPECT_EQ(seen.size(), 2u);
}

// The message plays to its end: humming, the phone after 2 s, the popup with the
// chat (the friend's picture, then her own with two message sounds 2 s and
// 2.5 s later, the writer's alarm each time), the cheer and the companion's
// answer; its end starts the chain: the tea noted, the custom scenes shuffled,
// the first opened behind the white fade.
TEST(Tea_Opening, PlaysTheMessageAndStartsTheChain) {
  TeaStage f;
  f.LoadOpening(ERaceType::black);
  AfternoonTeaOpeningScene_Stage_0* stage = f.Opening();
  ASSERT_TRUE(stage && stage->character && stage->_popupSkeleton);
  const GameData& gd = *GameData::Instance();
  const ERaceType friendRace = gd.friendRace;
  EXPECT_EQ(stage->character->Skeleton()->skin()->name(), "black");
  EXPECT_EQ(gd.aniPrefix, "game06_afternoontea/");
  EXPECT_EQ(f.PlayTimes("bgm_tea_01").size(), 1u);
  EXPECT_TRUE(f.HasEvent("session_start_Tea_Op"));
  EXPECT_EQ(f.PlayTimes("tea_1_princess_humming").size(), 1u);
  EXPECT_EQ(stage->CurrentStep(), 0);
  stage->StartStep(0);  // a repeat changes nothing
  EXPECT_EQ(f.PlayTimes("tea_1_princess_humming").size(), 1u);

  ASSERT_TRUE(f.h.StepUntil([&] { return stage->CurrentStep() == 1; }, 3.0f));
  EXPECT_NEAR(f.PlayTimes("tea_1_phone_alarm").at(0) - f.PlayTimes("tea_1_princess_humming").at(0), 2.0, 0.05);

  engine::GameObject* popup = stage->_popup->gameObject();
  ASSERT_TRUE(f.h.StepUntil([&] { return popup->activeSelf(); }, 5.0f)) << "the popup after the phone";
  EXPECT_EQ(Shown(stage->_popupSkeleton.Get(), "popup_profile_friend"), "");
  ASSERT_TRUE(f.h.StepUntil([&] { return stage->_eventCnt == 1; }, 5.0f));
  EXPECT_EQ(Shown(stage->_popupSkeleton.Get(), "popup_profile_friend"),
            "popup_profile_friend_" + std::string(friendRace == ERaceType::white ? "white" : "asian"));
  EXPECT_EQ(Shown(stage->_popupSkeleton.Get(), "popup_profile_myself"), "");
  ASSERT_TRUE(f.h.StepUntil([&] { return stage->_eventCnt == 2; }, 5.0f));
  EXPECT_EQ(Shown(stage->_popupSkeleton.Get(), "popup_profile_myself"), "popup_profile_myself_black");
  const std::vector<double> alarms = f.PlayTimes("tea_1_writer_alarm");
  ASSERT_EQ(alarms.size(), 2u);

  ASSERT_TRUE(f.h.StepUntil([&] { return !popup->activeSelf(); }, 10.0f)) << "the popup closes after the chat";
  const std::vector<double> sent = f.PlayTimes("tea_1_send_message");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_NEAR(sent[0] - alarms[0], 2.0, 0.05);
  EXPECT_NEAR(sent[1] - alarms[1], 2.0, 0.05);
  EXPECT_NEAR(sent[2] - alarms[1], 2.5, 0.05);

  ASSERT_TRUE(f.h.StepUntil([] { return GameData::Instance()->customsSceneIdx == 1; }, 15.0f));
  EXPECT_TRUE(f.HasEvent("session_start_Tea_Decor"));
  EXPECT_EQ(gd.moveSceneFrom, "11.QV_AfternoonTea");
  std::vector<std::string> custom(gd.customScenes.begin(), gd.customScenes.end());
  std::sort(custom.begin(), custom.end());
  EXPECT_EQ(custom, (std::vector<std::string>{"6.QV_Hair", "7.QV_Makeup"}));
  EXPECT_EQ(gd.friendRace, friendRace);
  // Each row started at the end of the one before.
  double last = -1.0;
  for (const char* clip : {"tea_1_phone_alarm", "eff_object_appear_02", "tea_1_message_alarm",
                           "eff_object_disappear_02", "narr_princess_49", "narr_princess_50"}) {
    SCOPED_TRACE(clip);
    const std::vector<double> at = f.PlayTimes(clip);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GT(at[0], last);
    last = at[0];
  }
  EXPECT_GT(f.PlayTimes("narr_princess_50").at(0) - f.PlayTimes("narr_princess_49").at(0), 2.5)
      << "the companion answers after her whole line";
  EXPECT_EQ(f.Problems(), std::vector<std::string>{});

  f.h.Advance(0.4f);
  EXPECT_GT(FadeAlpha(), 0.2f) << "the white fade";
  EXPECT_FALSE(ProgressShown());
  EXPECT_FALSE(SpriteShown());
  const std::string first = gd.customScenes[0];
  if (SceneExists(first)) {
    EXPECT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == first; }, 5.0f)) << "the first custom scene opens";
  }
}

// Back during the message leaves for the lobby with "Tea_Back"; the friend
// keeps this opening's race and the chain never starts.
TEST(Tea_Opening, BackLeavesForTheLobbyWithoutTheChain) {
  TeaStage f;
  f.LoadOpening(ERaceType::white);
  const ERaceType friendRace = GameData::Instance()->friendRace;
  f.h.Advance(5.0f);
  f.Director<AfternoonTeaOpeningScene>()->OnBackButton();
  EXPECT_TRUE(f.HasEvent("contents_click_Tea_Back"));
  EXPECT_TRUE(f.Opening()->IsStopped());
  EXPECT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == "5.QV_Lobby"; }, 10.0f));
  f.h.Advance(15.0f);
  const GameData& gd = *GameData::Instance();
  EXPECT_EQ(gd.friendRace, friendRace);
  EXPECT_EQ(gd.customsSceneIdx, 0);
  EXPECT_FALSE(f.HasEvent("session_start_Tea_Decor"));
}

// A princess dressed and parked under GameData, as the dressing room leaves her.
Character* ParkDressedPrincess() {
  GameData& gd = *GameData::Instance();
  Character* cha = gd.GetCharacter(nullptr);
  for (engine::SkeletonAnimation* s : cha->gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(true))
    if (!s->Skeleton()) s->Initialize(false);
  cha->Init(gd.selectRace, GameData::EBasicCostumeType::Dress, true);
  PrincessHandOver::Park(cha);
  gd.moveSceneFrom = gd.AfternoonTea;
  return cha;
}

// The tea takes the parked princess for both stages (its own is dropped); the
// preparation's end brings the white fade with the interstitial, the tea party
// starts behind the full white; after it the white fade again and the lobby
// with the loading animation; the princess waits parked for the lobby.
TEST(Tea_Scene, TakesTheParkedPrincessSwitchesBehindTheFadeAndEndsInTheLobby) {
  TeaStage f;
  f.EnableAds();
  GameData::Instance()->selectRace = ERaceType::asian;
  const engine::Ref<Character> her(ParkDressedPrincess());
  ASSERT_TRUE(f.h.LoadScene("11.QV_AfternoonTea"));
  auto* scene = f.Director<AfternoonTeaScene>();
  ASSERT_TRUE(scene);
  EXPECT_EQ(PrincessHandOver::ScenePrincess(*scene), her.Get());
  EXPECT_EQ(f.h.Find("Root")->GetComponentsInChildren<Character>(true).size(), 1u) << "her own is gone";
  for (const auto& s : scene->stages)
    EXPECT_EQ(static_cast<MiniGame::MiniGameStage*>(s.Get())->character.Get(), her.Get());
  EXPECT_EQ(GameData::Instance()->aniPrefix, "game06_afternoontea/");
  EXPECT_TRUE(scene->SceneRow().music.empty()) << "no music of its own (the stages start theirs)";

  // Each stage's end, as its reward invokes it.
  auto endStage = [&](int i) {
    static_cast<MiniGame::MiniGameStage*>(scene->stages[static_cast<size_t>(i)].Get())->InvokeClearStage();
  };
  f.h.Advance(0.5f);
  endStage(0);
  const float start = engine::Time::time();
  ASSERT_TRUE(f.h.StepUntil([&] { return scene->currentStage == 1; }, 5.0f));
  EXPECT_GE(engine::Time::time() - start, 0.8f - 0.05f) << "the tea party starts behind the full white";
  EXPECT_EQ(f.Interstitials(), 1) << "offered in the fade between the stages";
  EXPECT_FALSE(scene->stages[0]->gameObject()->activeSelf());
  f.h.Advance(0.5f);
  endStage(1);

  ASSERT_TRUE(f.h.StepUntil([&] { return SpriteShown(); }, 8.0f)) << "the loading animation to the lobby";
  ASSERT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == "5.QV_Lobby"; }, 10.0f));
  EXPECT_TRUE(f.HasEvent("contents_playtime_Tea"));
  f.h.Advance(1.0f);
  EXPECT_EQ(PrincessHandOver::Parked(), her.Get()) << "she waits for the lobby";
}

// With nobody parked the scene's own princess serves, in the basic dress of the
// chosen race; back parks her too, after the base move, with "Tea_Back".
TEST(Tea_Scene, OwnPrincessWithNoneParkedAndBackParksHer) {
  TeaStage f;
  GameData& gd = *GameData::Instance();
  gd.selectRace = ERaceType::black;
  gd.moveSceneFrom = gd.AfternoonTea;
  ASSERT_TRUE(f.h.LoadScene("11.QV_AfternoonTea"));
  auto* scene = f.Director<AfternoonTeaScene>();
  ASSERT_TRUE(scene);
  Character* own = PrincessHandOver::ScenePrincess(*scene);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->gameObject(), f.h.Find("Root")->transform()->Find("Character")->gameObject());
  EXPECT_EQ(static_cast<MiniGame::MiniGameStage*>(scene->stages[0].Get())->character.Get(), own);
  const engine::Ref<Character> her(own);
  scene->OnBackButton();
  EXPECT_TRUE(f.HasEvent("contents_click_Tea_Back"));
  EXPECT_EQ(PrincessHandOver::Parked(), her.Get());
  EXPECT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == "5.QV_Lobby"; }, 10.0f));
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::AfternoonTea::Test
