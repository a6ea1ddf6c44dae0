// The spa's hair-care stage played on "10.QV_Spa" (second visit): stepped
// clock, scripted drags of each tool, from the crown to the ending.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "game/salon/spa/spa_bubble.h"
#include "game/salon/spa/spa_scene_stage_hair_care.h"
#include "game/salon/spa/spa_test_support.h"

namespace Game::Quilvara::Scripts::Spa::Test {
namespace {

struct HairCare : SpaVisit {
  HairCare() : SpaVisit(1) {}
  SpaScene_Stage_HairCare* Stage() { return Scene()->stages[1]->GetComponent<SpaScene_Stage_HairCare>(); }
  std::string PrincessAnimation() {
    auto* state = Stage()->character->AnimationState();
    auto entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : std::string();
  }
  bool WaitStep(int step, float seconds = 15.0f) {
    return h.StepUntil([&] { return Stage()->_curretnStep == step; }, seconds);
  }
  // Until `tool` takes touch.
  bool WaitArmed(SpaScene_Stage_HairCare::TouchDragObject* tool, float seconds = 10.0f) {
    return h.StepUntil([&] { return tool && tool->enabled() && tool->gameObject()->activeInHierarchy(); }, seconds);
  }
  // Presses at `from`, moves through `path` over `seconds` each leg, releases at the end.
  void Stroke(engine::Vector3 from, std::initializer_list<engine::Vector3> path, float seconds = 0.3f,
              bool release = true) {
    engine::Vector2 at = Screen(from);
    h.Press(at);
    h.Step();
    for (const engine::Vector3& p : path) {
      const engine::Vector2 to = Screen(p);
      h.Drag(at, to, seconds, false);
      at = to;
    }
    if (release) {
      h.Release(at);
      h.Step();
    }
  }
};

// The stage starts on its own princess with the crown shown; a second later
// the bin slides in with the narration and the crown takes touch.
TEST(Spa_HairCare, StartShowsTheCrownThenBringsTheBin) {
  HairCare t;
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(stage);
  EXPECT_TRUE(t.Playing("bgm_spa"));
  EXPECT_EQ(stage->_curretnStep, 0);
  EXPECT_EQ(stage->character->Skeleton()->skin()->name(), "white");
  EXPECT_EQ(stage->_bubbles.size(), 10u);
  ASSERT_TRUE(t.WaitStep(1, 2.0f));
  EXPECT_TRUE(t.Playing("narr_princess_41"));
  EXPECT_TRUE(t.Logged("session_start_Spa_Hair_Corolla"));
  ASSERT_TRUE(t.WaitArmed(stage->_wreath.Get()));
  EXPECT_NEAR(stage->_trash->transform()->localPosition().y, -3.3f, 1e-3f);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The crown stays on the hair until pulled more than a unit; once loose it can
// be dropped anywhere and picked up again; on the bin it is thrown away, the
// bin leaves and the comb step marks the princess changed.
TEST(Spa_HairCare, TheCrownGoesIntoTheBin) {
  HairCare t;
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(t.WaitArmed(stage->_wreath.Get()));
  engine::GameObject* crown = stage->_wreath->gameObject();
  const engine::Vector3 on = crown->transform()->position();
  t.Stroke(on, {on + engine::Vector3{0.6f, -0.4f, 0.0f}});
  EXPECT_FALSE(stage->_isGrap);
  EXPECT_EQ(crown->transform()->parent(), stage->attachHair->transform());
  EXPECT_NEAR(crown->transform()->position().x, on.x, 1e-3f);
  EXPECT_FALSE(GameData::Instance()->isCharacterChange);

  const engine::Vector3 loose = on + engine::Vector3{-2.5f, -1.5f, 0.0f};
  t.Stroke(on, {on + engine::Vector3{-1.5f, -0.5f, 0.0f}, loose});
  EXPECT_TRUE(stage->_isGrap);
  EXPECT_EQ(crown->transform()->parent(), stage->transform());
  EXPECT_NEAR(crown->transform()->localScale().x, 0.5f, 1e-3f);  // its origin scale once let go
  EXPECT_TRUE(crown->transform()->Find("Back")->gameObject()->activeSelf());
  EXPECT_EQ(t.PrincessAnimation().substr(0, 22), "02_haircare/embarrass");
  t.h.Advance(0.5f);
  EXPECT_EQ(stage->_curretnStep, 1);

  const engine::Vector3 bin = stage->_trash->transform()->position();
  t.Stroke(crown->transform()->position(), {bin});
  EXPECT_FALSE(stage->_wreath->enabled());
  ASSERT_TRUE(t.WaitStep(2, 5.0f));
  EXPECT_EQ(crown->transform()->parent(), stage->_trash->transform());
  EXPECT_FALSE(stage->_trash->activeSelf());
  EXPECT_TRUE(GameData::Instance()->isCharacterChange);
  EXPECT_TRUE(t.Playing("narr_princess_42"));
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Spa::Test
