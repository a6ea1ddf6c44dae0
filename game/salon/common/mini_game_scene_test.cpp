#include "game/salon/common/mini_game_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/salon/common/mini_game_test_support.h"

using namespace engine;

namespace Game::Quilvara::Scripts::MiniGame::Test {
namespace {

using Switch = MiniGameScene::StageSwitch;
using Tavoli::Quilvara::Scripts::Common::StickerBar::Test::Plays;

MiniGameScene::Row MakeupRow() {
  return {.playTime = "Make_up",
          .aniPrefix = "game02_makeup/",
          .music = "bgm_makeup",
          .backName = "Make_up_Back",
          .dressUpChain = true,
          .switches = {}};
}

// Creation: the folder prefix, the music, the play time under the content's
// name, the first stage started with its clearStage set only after its Init.
TEST(MiniGame_Scene, StartsItsFirstStage) {
  PatternFixture f;
  bool clearSetInInit = true;
  FixtureScene* scene = f.Build(MakeupRow(), 2, [&](FixtureStage& s) { clearSetInInit = bool(s.clearStage); });
  EXPECT_EQ(GameData::Instance()->aniPrefix, "game02_makeup/");
  EXPECT_EQ(Plays("bgm_makeup"), 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Stage_0 Init"}));
  EXPECT_FALSE(clearSetInInit) << "no stage ends inside its own Init";
  EXPECT_TRUE(PatternFixture::StageOf(scene, 0)->gameObject()->activeSelf());
  EXPECT_TRUE(bool(PatternFixture::StageOf(scene, 0)->clearStage));
  EXPECT_FALSE(PatternFixture::StageOf(scene, 1)->gameObject()->activeSelf());
  EXPECT_EQ(scene->currentStage, 0);
}

// Each switch kind: at once in the same call; after a white fade (0.8 s to
// white), with or without the interstitial in its middle. The ended stage is
// deactivated, the next one active, and the row's last switch serves later stages.
TEST(MiniGame_Scene, ChainsStagesBySwitchKind) {
  struct Row {
    Switch kind;
    bool atOnce;
  };
  for (const Row& r : {Row{Switch::AtOnce, true}, Row{Switch::WhiteFade, false}, Row{Switch::WhiteFadeWithAd, false}}) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    PatternFixture f;
    MiniGameScene::Row row = MakeupRow();
    row.switches = {r.kind};
    FixtureScene* scene = f.Build(row, 3);
    const float start = f.Now();
    PatternFixture::StageOf(scene, 0)->ClearStage();
    PatternFixture::StageOf(scene, 0)->ClearStage();  // a second end skips nothing
    EXPECT_EQ(Journaled("Stage_1 Init"), r.atOnce);
    const float at = f.StepUntil([] { return Journaled("Stage_1 Init"); });
    ASSERT_TRUE(Journaled("Stage_1 Init"));
    if (!r.atOnce) {
      EXPECT_GE(at - start, 0.8f - 1e-3f) << "the next stage starts behind the full white";
    }
    EXPECT_FALSE(PatternFixture::StageOf(scene, 0)->gameObject()->activeSelf());
    EXPECT_TRUE(PatternFixture::StageOf(scene, 1)->gameObject()->activeSelf());
    EXPECT_EQ(scene->currentStage, 1);
    EXPECT_EQ(scene->SwitchAfter(1), r.kind);
    EXPECT_EQ(f.Problems(), std::vector<std::string>{"GAME: stage 0 of Scene ended again; ignored"});
    f.h.Advance(2.0f);
    EXPECT_FALSE(Journaled("Stage_2 Init"));
  }
  PatternFixture f;
  MiniGameScene::Row row = MakeupRow();
  row.switches = {Switch::WhiteFadeWithAd, Switch::WhiteFade};
  FixtureScene* scene = f.Build(row, 1);
  EXPECT_EQ(scene->SwitchAfter(0), Switch::WhiteFadeWithAd);
  EXPECT_EQ(scene->SwitchAfter(1), Switch::WhiteFade);
  EXPECT_EQ(scene->SwitchAfter(5), Switch::WhiteFade);
  row.switches.clear();
  scene->row = row;
  EXPECT_EQ(scene->SwitchAfter(0), Switch::AtOnce);
}

// After the last stage: the lobby; a dress-up chain scene entered from the
// tea or the party takes the chain's road instead and stays.
TEST(MiniGame_Scene, AfterTheLastStage) {
  {
    PatternFixture f;
    FixtureScene* scene = f.Build(MakeupRow(), 1);
    PatternFixture::StageOf(scene, 0)->ClearStage();
    EXPECT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == "5.QV_Lobby"; }));
    EXPECT_FALSE(Journaled("RouteInChain"));
  }
  {
    PatternFixture f;
    GameData::Instance()->moveSceneFrom = GameData::Instance()->Party;
    FixtureScene* scene = f.Build(MakeupRow(), 1);
    PatternFixture::StageOf(scene, 0)->ClearStage();
    f.h.Advance(2.0f);
    EXPECT_TRUE(Journaled("RouteInChain"));
    EXPECT_FALSE(Journaled("HandOverPrincess")) << "no move of its own";
    EXPECT_EQ(f.ActiveScene(), "7.QV_Makeup");
  }
}

// Back and play-time names by where the scene was entered from.
TEST(MiniGame_Scene, BackNamesByMoveSceneFrom) {
  struct Row {
    bool chain;
    std::string from;
    std::string back;      // empty: no click
    std::string playTime;
  };
  const std::vector<Row> rows = {
      {true, "5.QV_Lobby", "Make_up_Back", "Make_up"},
      {true, "12.QV_Party", "Party_Back", "Party"},
      {true, "11.QV_AfternoonTea", "Tea_Back", "Tea"},
      {true, "9.QV_Nail", "", "Make_up"},
      {false, "12.QV_Party", "Make_up_Back", "Make_up"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.from + (r.chain ? " chain" : " plain"));
    PatternFixture f;
    GameData::Instance()->moveSceneFrom = r.from;
    MiniGameScene::Row row = MakeupRow();
    row.dressUpChain = r.chain;
    FixtureScene* scene = f.Build(row, 1);
    EXPECT_EQ(scene->PlayTimeName(), r.playTime);
    scene->OnBackButton();
    f.h.Step();
    int clicks = 0;
    for (const std::string& e : f.Events()) clicks += e.starts_with("contents_click_");
    if (r.back.empty()) {
      EXPECT_EQ(clicks, 0);
    } else {
      EXPECT_EQ(f.EventCount("contents_click_" + r.back), 1);
      EXPECT_EQ(clicks, 1);
    }
    EXPECT_EQ(f.EventCount("contents_playtime_" + r.playTime), 1);
    EXPECT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == "5.QV_Lobby"; })) << "back leaves for the lobby";
  }
}

// MoveScene to the scene itself: the base refuses, and still the current
// stage's CheckChange, the tween kill (uncompleted), the stage's routines and
// delayed steps stopped, and the end of the play time all happen, in order
// around the hand-over.
TEST(MiniGame_Scene, MoveSceneStepsAlsoWhenTheBaseRefuses) {
  PatternFixture f;
  int ticks = 0;
  bool tweenDone = false;
  auto ticker = [](int* n) -> engine::Routine {
    for (;;) {
      ++*n;
      co_await engine::WaitForSeconds(0.1f);
    }
  };
  FixtureScene* scene = f.Build(MakeupRow(), 1, [&](FixtureStage& s) {
    s.StartCoroutine(ticker(&ticks));
    engine::tween::Move(s.transform(), {5, 0, 0}, {.duration = 2.0f, .onComplete = [&] { tweenDone = true; }});
    s.DelayStep(0.5f, [] { Journal().push_back("late step"); });
  });
  FixtureStage* stage = PatternFixture::StageOf(scene, 0);
  f.h.Advance(0.25f);
  scene->MoveScene("7.QV_Makeup", MiniGameScene::ScreenEffectType::None);
  const int ticksAtMove = ticks;
  const float xAtMove = stage->transform()->position().x;
  f.h.Advance(3.0f);
  EXPECT_EQ(f.ActiveScene(), "7.QV_Makeup");
  ASSERT_GE(JournalIndex("HandOverPrincess"), 0);
  EXPECT_LT(JournalIndex("Stage_0 CheckChange"), JournalIndex("HandOverPrincess"));
  EXPECT_FALSE(tweenDone);
  EXPECT_FLOAT_EQ(stage->transform()->position().x, xAtMove) << "the tween was killed where it stood";
  EXPECT_GT(xAtMove, 0.0f);
  EXPECT_LT(xAtMove, 5.0f);
  EXPECT_EQ(ticks, ticksAtMove);
  EXPECT_FALSE(Journaled("late step"));
  EXPECT_TRUE(stage->IsStopped());
  EXPECT_EQ(f.EventCount("contents_playtime_Make_up"), 1);
}

// Back in the first second, before the stage's first delayed step: the scene
// is left, the stage destroyed, and the pending step (which would use the stage)
// never runs.
TEST(MiniGame_Scene, BackBeforeTheFirstDelayedStep) {
  PatternFixture f;
  Ref<FixtureStage> kept;
  FixtureScene* scene = f.Build(MakeupRow(), 1, [&](FixtureStage& s) {
    kept = Ref<FixtureStage>(&s);
    s.DelayStep(1.0f, [&s] { Journal().push_back("step on " + s.gameObject()->name()); });
  });
  f.h.Advance(0.5f);
  scene->OnBackButton();
  ASSERT_TRUE(f.h.StepUntil([&] { return f.ActiveScene() == "5.QV_Lobby"; }));
  f.h.Advance(2.0f);
  EXPECT_FALSE(kept) << "the stage went with its scene";
  for (const std::string& line : Journal()) EXPECT_FALSE(line.starts_with("step on")) << line;
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::MiniGame::Test
