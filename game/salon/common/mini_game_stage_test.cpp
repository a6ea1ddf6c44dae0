#include "game/salon/common/mini_game_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/physics/box_collider_2d.h"
#include "game/frame/painting.h"
#include "game/frame/sticker_bar/sticker_panel_test_support.h"
#include "game/salon/common/mini_game_test_support.h"
#include "module/input/input_manager.h"

using namespace engine;

namespace Game::Quilvara::Scripts::MiniGame::Test {
namespace {

using Tavoli::Quilvara::Scripts::Common::CheckBox;
using Tavoli::Quilvara::Scripts::Common::HeartEffect;
using Tavoli::Quilvara::Scripts::Common::GroupTouchGuide;
using Tavoli::Quilvara::Scripts::Common::Painting;
using Tavoli::Quilvara::Scripts::Common::Tuffaloo;
using Tavoli::Quilvara::Scripts::Common::TouchDragObject;
using Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker;
using Tavoli::Quilvara::Scripts::Common::TuffalooPopup;
using Tavoli::Quilvara::Scripts::Common::StickerBar::Test::PanelFixture;
using Tavoli::Quilvara::Scripts::Common::StickerBar::Test::Plays;
using Tavoli::Quilvara::Scripts::Common::StickerBar::Test::Screen;

// --- The heart rule ---

TEST(MiniGame_Stage, ThreeCounterHeartRule) {
  struct Row {
    int c0, c1, c2;
    const char* from;
    bool chainRule;
    int hearts;
  };
  const std::vector<Row> rows = {
      {2, 2, 2, "5.QV_Lobby", true, 8},          {5, 3, 2, "5.QV_Lobby", true, 8},
      {2, 2, 1, "5.QV_Lobby", true, 5},          {1, 0, 0, "5.QV_Lobby", true, 5},
      {0, 0, 3, "5.QV_Lobby", true, 5},          {0, 0, 0, "5.QV_Lobby", true, 0},
      {2, 2, 2, "12.QV_Party", true, 0},         {1, 0, 0, "11.QV_AfternoonTea", true, 0},
      {2, 2, 2, "12.QV_Party", false, 8},        {0, 1, 0, "11.QV_AfternoonTea", false, 5},
  };
  PatternFixture f;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.c0) + r.from);
    GameData::Instance()->moveSceneFrom = r.from;
    EXPECT_EQ(MiniGameStage::HeartsByRule(r.c0, r.c1, r.c2, r.chainRule), r.hearts);
  }
  // A stage's counters, and its kind choosing the chain rule.
  GameData::Instance()->moveSceneFrom = GameData::Instance()->Party;
  FixtureScene* scene = f.Build(MiniGameScene::Row(), 1);
  FixtureStage* stage = PatternFixture::StageOf(scene, 0);
  stage->CountUse(0);
  stage->CountUse(1);
  stage->CountUse(1);
  EXPECT_EQ(stage->_checkPoint, (std::array<int, 3>{1, 2, 0}));
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  EXPECT_EQ(stage->Hearts(), 0);
  GameData::Instance()->moveSceneFrom = GameData::Instance()->Lobby;
  EXPECT_EQ(stage->Hearts(), 5);
}

// A painting release counts one use only when the layers' summed draw count
// moved; the layers are switched off touch either way.
TEST(MiniGame_Stage, PaintingCountsOnlyWhenItPainted) {
  PatternFixture f;
  FixtureStage* stage = PatternFixture::StageOf(f.Build(MiniGameScene::Row(), 1), 0);
  GameObject* go = GameObject::Create("Brush");
  go->SetActive(false);
  auto* a = go->AddComponent<Painting>();
  auto* b = go->AddComponent<Painting>();
  int seen = 0;
  a->isTouchReady = b->isTouchReady = true;
  EXPECT_FALSE(stage->ReleasePainting({a, b}, seen, 1));
  EXPECT_FALSE(a->isTouchReady);
  EXPECT_FALSE(b->isTouchReady);
  EXPECT_EQ(stage->_checkPoint[1], 0);
  EXPECT_FALSE(GameData::Instance()->isCharacterChange);
  a->drawCount = 40;
  b->drawCount = 2;
  EXPECT_TRUE(stage->ReleasePainting({a, b}, seen, 1));
  EXPECT_EQ(seen, 42);
  EXPECT_EQ(stage->_checkPoint[1], 1);
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  EXPECT_FALSE(stage->ReleasePainting({a, b}, seen, 1)) << "the same sum again";
  EXPECT_EQ(stage->_checkPoint[1], 1);
}

// --- Endings ---

// The stage with the shipped companion, popup and heart effect, and one effect.
struct EndingFixture : PatternFixture {
  FixtureScene* scene = nullptr;
  FixtureStage* stage = nullptr;
  TuffalooPopup* popup = nullptr;

  explicit EndingFixture(const std::string& from) {
    GameData::Instance()->moveSceneFrom = from;
    GameData::Instance()->SetHeart(10);
    scene = Build({.playTime = "Make_up", .aniPrefix = "game02_makeup/", .music = "", .backName = "Make_up_Back",
                   .dressUpChain = true, .switches = {}},
                  2);
    stage = StageOf(scene, 0);
    auto make = [](const char* name) {
      return Instantiate(Resources::LoadTemplate(std::string("Prefabs/Common/") + name));
    };
    stage->tuffaloo = Ref<Tuffaloo>(make("Tuffaloo")->GetComponent<Tuffaloo>());
    popup = make("TuffalooPopup")->GetComponent<TuffalooPopup>();
    stage->tuffalooPopup = Ref<TuffalooPopup>(popup);
    stage->heartEffect = Ref<HeartEffect>(make("HeartEffect")->GetComponent<HeartEffect>());
    GameObject* effect = GameObject::Create("Effect_0");
    effect->transform()->SetPosition({0.5f, 1.5f, 0});
    stage->particleList.push_back(Ref<GameObject>(effect));
    h.Step();
  }
  bool Cleared() const { return Journaled("Stage_1 Init"); }
};

// A middle stage: with hearts the reward, then clearStage; with none no reward
// and clearStage after the pause.
TEST(MiniGame_Stage, MiddleStageEnd) {
  {
    EndingFixture f("5.QV_Lobby");
    const float start = f.Now();
    f.stage->EndMiddleStage(0, 1.0f);
    EXPECT_EQ(Plays("princess_wink_02"), 1);
    const float at = f.StepUntil([&] { return f.Cleared(); });
    EXPECT_NEAR(at - start, 1.0f, 0.05f);
    EXPECT_EQ(Plays("eff_small_heart_get_00"), 0);
    EXPECT_EQ(GameData::Instance()->Heart(), 10);
    EXPECT_EQ(f.EventCount("coin_gain_Make_up"), 0);
  }
  {
    EndingFixture f("5.QV_Lobby");
    f.stage->EndMiddleStage(5, 1.0f);
    EXPECT_EQ(Plays("eff_small_heart_get_00"), 1);
    f.h.Step();
    EXPECT_EQ(GameData::Instance()->Heart(), 15) << "stored as the reward starts";
    EXPECT_FALSE(f.Cleared());
    EXPECT_TRUE(f.h.StepUntil([&] { return f.Cleared(); }));
  }
}

// The last stage from the lobby: the companion talks, the reward, the
// thank-you popup, the cheer, and clearStage 3 s after the cheer. Inside the
// chain: no popup and no cheer; clearStage 0.5 s after the reward.
TEST(MiniGame_Stage, ContentEnding) {
  for (const bool lobby : {true, false}) {
    SCOPED_TRACE(lobby ? "from the lobby" : "inside the chain");
    EndingFixture f(lobby ? "5.QV_Lobby" : "12.QV_Party");
    bool popupShown = false;
    float cheerAt = -1.0f;
    float rewardedAt = -1.0f;
    f.stage->EndContent({.session = "Skin_Ending", .position = {1, -2, 0}, .scale = {}, .effect = 0}, lobby ? 5 : 0);
    EXPECT_EQ(f.EventCount("session_start_Skin_Ending"), 1);
    const float end = f.Now() + 20.0f;
    while (!f.Cleared() && f.Now() < end) {
      f.h.Step();
      popupShown = popupShown || f.popup->gameObject()->activeSelf();
      if (rewardedAt < 0 && f.EventCount("coin_gain_Make_up") > 0) rewardedAt = f.Now();
      if (cheerAt < 0 && Plays("princess_joy") > 0) cheerAt = f.Now();
    }
    ASSERT_TRUE(f.Cleared());
    EXPECT_EQ(Plays("princess_lovely"), 1);
    GameObject* made = GameObject::Find("Effect_0(Clone)");
    ASSERT_TRUE(made) << "the ending effect";
    EXPECT_EQ(made->transform()->position(), Vector3(0.5f, 1.5f, 0)) << "at its template's own position";
    EXPECT_EQ(Plays("hair_1_tuffaloo_appear"), 1);
    EXPECT_GE(rewardedAt, 0.0f) << "the reward routine runs also with 0 hearts";
    EXPECT_EQ(GameData::Instance()->Heart(), lobby ? 15 : 10);
    EXPECT_EQ(popupShown, lobby);
    if (lobby) {
      ASSERT_GE(cheerAt, 0.0f);
      EXPECT_EQ(Plays("hair_1_tuffaloo_joy"), 1);
      EXPECT_NEAR(f.Now() - cheerAt, 3.0f, 0.05f);
    } else {
      EXPECT_LT(cheerAt, 0.0f);
      EXPECT_EQ(Plays("hair_1_tuffaloo_thank"), 0);
      EXPECT_NEAR(f.Now() - rewardedAt, 0.5f, 0.1f);
    }
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
  }
}

// The nail salon's shorter ending: the reward and the popup, then clearStage;
// no companion talk and no cheer.
TEST(MiniGame_Stage, ShortContentEnding) {
  EndingFixture f("5.QV_Lobby");
  bool popupShown = false;
  f.stage->EndContentShort("Nail_Ending", 5);
  EXPECT_EQ(f.EventCount("session_start_Nail_Ending"), 1);
  EXPECT_EQ(Plays("eff_small_heart_get_00"), 1);
  const float start = f.Now();
  const float end = start + 20.0f;
  while (!f.Cleared() && f.Now() < end) {
    f.h.Step();
    popupShown = popupShown || f.popup->gameObject()->activeSelf();
  }
  ASSERT_TRUE(f.Cleared());
  EXPECT_TRUE(popupShown);
  EXPECT_EQ(GameData::Instance()->Heart(), 15);
  EXPECT_EQ(Plays("hair_1_tuffaloo_appear"), 0);
  EXPECT_EQ(Plays("princess_joy"), 0);
}

// Loose tools: in on local x over 0.7 s with its sound, armed with the stage's
// callbacks, hinted by the guide, paused on a press; out to local x 10 and
// deactivated.
TEST(MiniGame_Stage, ToolsInAndOut) {
  PatternFixture f;
  FixtureStage* stage = PatternFixture::StageOf(f.Build(MiniGameScene::Row(), 1), 0);
  auto* guide = GameObject::Create("Guide")->AddComponent<GroupTouchGuide>();
  GameObject* go = GameObject::Create("Brush");
  go->transform()->SetPosition({8, 0, 0});
  go->SetActive(false);
  go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
  auto* tool = go->AddComponent<TouchDragObject>();
  tool->touchCollider = Ref<Collider2D>(go->GetComponent<BoxCollider2D>());
  tool->colliderType = Pavix::Module::Input::UserInput::EColliderType::Box;
  tool->useDrag = true;
  tool->boundraryScreen = false;

  stage->ToolIn(go, 2.0f, false);
  EXPECT_TRUE(go->activeSelf());
  f.h.Advance(0.35f);
  EXPECT_EQ(Plays("eff_object_appear_01"), 1);
  EXPECT_LT(go->transform()->localPosition().x, 8.0f);
  f.h.Advance(0.4f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2.0f);

  stage->ArmTool(tool);
  stage->HintTool(guide, go);
  EXPECT_TRUE(guide->IsPlaying());
  ASSERT_EQ(guide->touchObjects.size(), 1u);
  f.h.Press(Screen({2, 0, 0}));
  f.h.Step();
  EXPECT_TRUE(Journaled("press Brush"));
  MiniGameStage::PauseHint(guide);
  EXPECT_FALSE(guide->IsPlaying());
  f.h.Release(Screen({2, 0, 0}));
  f.h.Step();
  EXPECT_TRUE(Journaled("release Brush"));
  MiniGameStage::ResumeHint(guide);
  EXPECT_TRUE(guide->IsPlaying());
  MiniGameStage::HintDone(guide, go);
  EXPECT_TRUE(guide->touchObjects.empty());
  EXPECT_FALSE(guide->IsPlaying());

  stage->ToolOut(go);
  f.h.Advance(0.8f);
  EXPECT_EQ(Plays("eff_object_disappear_01"), 1);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.0f);
}

// --- Picks and drops on the shipped item panel ---

// A stage with one proxy and a target "Guide_0": picks carry the proxy; a drop
// on the guide counts and pops the sticker back, any other drop comes back.
class PickStage : public MiniGameStage {
 public:
  Ref<TouchDragObject> proxy;
  void SelectSticker(StickerBase* sticker) override {
    PickSticker(sticker);
    CarryProxy(proxy.Get());
  }
  void OnRelease(TouchDragObject* input) override {
    DropProxy(input);
    if (HitByPrefix(input, "Guide")) {
      CountUse(0);
      ReturnAfterHit(input);
    } else {
      ComebackSticker(input);
    }
  }
  void ClearStage() override { EndMiddleStage(Hearts(), 1.0f, false); }
};

struct DropFixture : PanelFixture<PickStage> {
  CheckBox* box = nullptr;
  TouchDragObject* proxy = nullptr;
  bool cleared = false;

  DropFixture() {
    Tavoli::Quilvara::Scripts::Common::StickerBar::Test::UseSounds(
        {"eff_object_put_01", "eff_object_appear_01", "eff_object_disappear_02", "eff_object_select_01"});
    GameObject* go = GameObject::Create("SelectItem");
    go->transform()->SetPosition(MiniGameStage::kParkPosition);
    auto* collider = go->AddComponent<BoxCollider2D>();
    collider->SetSize({0.5f, 0.5f});
    proxy = go->AddComponent<TouchDragObject>();
    proxy->touchCollider = Ref<Collider2D>(collider);
    proxy->colliderType = Pavix::Module::Input::UserInput::EColliderType::Box;
    proxy->useDrag = true;
    proxy->boundraryScreen = false;
    proxy->SetEnabled(false);
    stage->proxy = Ref<TouchDragObject>(proxy);
    stage->ArmTool(proxy);
    GameObject* guide = GameObject::Create("Guide_0");
    guide->transform()->SetPosition({-5, 1, 0});
    guide->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    box = Instantiate(Resources::LoadTemplate("Prefabs/Common/CheckBox"))->GetComponent<CheckBox>();
    box->transform()->SetPosition({5, -4, 0});
    stage->checkBox = Ref<CheckBox>(box);
    stage->clearStage = [this] { cleared = true; };
    h.Step();
  }
  bool BoxInput() const { return box->checkBox->enabled(); }
  // The panel in and its bar taking touches, the check box armed.
  bool Ready() {
    if (!ShowAndWait()) return false;
    StepUntil([&] { return StickerInput(0, 0); });
    box->checkBox->SetEnabled(true);  // as once the box has slid in
    return StickerInput(0, 0);
  }
  // A bought sticker of bar 0 inside the band where a drag picks it.
  Hair_Shape_Sticker* Picked() const {
    for (int i = 0; i < 3; ++i)
      if (std::abs(Sticker(0, i)->transform()->position().y) < 2.0f) return Sticker(0, i);
    return nullptr;
  }
  // Drags Picked() out of the bar to `to`; true when it was picked.
  bool DragOut(Vector3 to) {
    Hair_Shape_Sticker* s = Picked();
    const Vector3 from = s->transform()->position();
    h.Press(Screen(from));
    h.Step();
    for (int i = 1; i <= 20; ++i) {
      h.MoveTo(Screen(from + (to - from) * (i / 20.0f)));
      h.Step();
    }
    return stage->_isGrap;
  }
  void Lift(Vector3 at) {
    h.Release(Screen(at));
    h.Step();
  }
};

// While carrying neither the bar nor the check box reacts; a drop beside every
// target jumps back in 0.3 s with "eff_object_put_01", squashes there and
// counts nothing; then both react again.
TEST(MiniGame_Stage, DropBesideEveryTargetComesBack) {
  DropFixture f;
  ASSERT_TRUE(f.Ready());
  Hair_Shape_Sticker* sticker = f.Picked();
  ASSERT_TRUE(sticker);
  ASSERT_TRUE(f.DragOut({-5, -2, 0}));
  EXPECT_FALSE(sticker->gameObject()->activeSelf());
  EXPECT_FALSE(f.StickerInput(0, 1));
  EXPECT_FALSE(f.BoxInput());
  EXPECT_NEAR(f.proxy->transform()->position().y, -2.0f, 0.05f) << "the proxy follows the finger";
  f.Lift({-5, -2, 0});
  EXPECT_FALSE(f.stage->_isGrap);
  EXPECT_EQ(Plays("eff_object_put_01"), 1);
  const float start = f.Now();
  const float back = f.StepUntil([&] { return sticker->gameObject()->activeSelf(); });
  EXPECT_NEAR(back - start, 0.3f, 0.04f);
  EXPECT_EQ(f.proxy->transform()->position(), MiniGameStage::kParkPosition);
  EXPECT_TRUE(f.StickerInput(0, 1));
  EXPECT_TRUE(f.BoxInput());
  f.h.Step(3);
  EXPECT_NE(sticker->transform()->localScale(), sticker->_originScale) << "squashed in its slot";
  EXPECT_EQ(f.stage->_checkPoint, (std::array<int, 3>{0, 0, 0}));
  EXPECT_FALSE(GameData::Instance()->isCharacterChange);
}

// A drop on the guide counts one use and pops the sticker back from 0 to 1
// over 0.5 s; the bar and the check box react only once the pop has ended.
TEST(MiniGame_Stage, DropOnTheTargetCountsAndPops) {
  DropFixture f;
  ASSERT_TRUE(f.Ready());
  Hair_Shape_Sticker* sticker = f.Picked();
  ASSERT_TRUE(sticker);
  ASSERT_TRUE(f.DragOut({-5, 1, 0}));
  f.Lift({-5, 1, 0});
  EXPECT_EQ(f.stage->_checkPoint, (std::array<int, 3>{1, 0, 0}));
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  EXPECT_EQ(f.proxy->transform()->position(), MiniGameStage::kParkPosition);
  EXPECT_TRUE(sticker->gameObject()->activeSelf());
  EXPECT_EQ(Plays("eff_object_put_01"), 0);
  const Vector3 rest = sticker->_originScale;
  EXPECT_LT(sticker->transform()->localScale().x, 0.5f * rest.x) << "it pops from 0";
  f.h.Advance(0.25f);
  EXPECT_GT(sticker->transform()->localScale().x, 0.0f);
  EXPECT_FALSE(f.StickerInput(0, 1));
  EXPECT_FALSE(f.BoxInput());
  f.h.Advance(0.3f);
  EXPECT_EQ(sticker->transform()->localScale(), rest) << "its own scale in the bar";
  EXPECT_TRUE(f.StickerInput(0, 1));
  EXPECT_TRUE(f.BoxInput());
}

// The check box slides in 4 s after the bar is in, also with nothing placed;
// pressing it hides the bar and ends the stage with no hearts.
TEST(MiniGame_Stage, CheckBoxFourSecondsAfterTheBar) {
  DropFixture f;
  float shownAt = -1.0f;
  f.stage->ShowBarWithCheckBox([&] { shownAt = f.Now(); });
  f.StepUntil([&] { return shownAt >= 0.0f; });
  ASSERT_GE(shownAt, 0.0f);
  const float startY = f.box->transform()->localPosition().y;
  const float moved = f.StepUntil([&] { return f.box->transform()->localPosition().y != startY; });
  EXPECT_NEAR(moved - shownAt, 4.0f, 0.05f);
  f.StepUntil([&] { return f.BoxInput(); });
  EXPECT_NEAR(f.box->transform()->localPosition().y, MiniGameStage::kCheckBoxY, 1e-3f);
  const Vector3 at = f.box->checkBox->transform()->position();
  f.h.Tap(Screen(at));
  EXPECT_TRUE(f.h.StepUntil([&] { return f.cleared; }));
  EXPECT_TRUE(f.panel->_isHide);
  EXPECT_EQ(GameData::Instance()->Heart(), 10);
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::MiniGame::Test
