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
  // Plays the crown step (and waits for the comb), for the later steps.
  void ThrowCrown() {
    SpaScene_Stage_HairCare* stage = Stage();
    ASSERT_TRUE(WaitArmed(stage->_wreath.Get()));
    const engine::Vector3 on = stage->_wreath->transform()->position();
    Stroke(on, {on + engine::Vector3{-1.5f, -0.5f, 0.0f}, stage->_trash->transform()->position()});
    ASSERT_TRUE(WaitStep(2, 5.0f));
  }
  // Jumps to `step` once the crown step stands (its timers are spent).
  void JumpTo(int step) {
    ASSERT_TRUE(WaitArmed(Stage()->_wreath.Get()));
    Stage()->StartStep(step);
  }
  int ShownBubbles() {
    int n = 0;
    for (const auto& c : Stage()->_bubbles)
      if (auto* b = c ? c->GetComponent<SpaBubble>() : nullptr) n += b->_srr && b->_srr->enabled();
    return n;
  }
  engine::Vector3 BubbleAt(size_t i) { return Stage()->_bubbles[i]->transform()->position(); }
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

// A comb stroke starts when the comb touches the hair and none runs; moving on
// during the squash and the second after it starts no other; the third stroke
// sends the comb out and starts the shampoo with the bubbles still hidden.
TEST(Spa_HairCare, ThreeCombStrokesEndTheCombing) {
  HairCare t;
  t.ThrowCrown();
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(t.WaitArmed(stage->_brush.Get()));
  const engine::Vector3 comb = stage->_brush->transform()->position();
  const engine::Vector3 hair = stage->_hairCollider->transform()->position();
  t.Stroke(comb, {hair + engine::Vector3{0.8f, 0.0f, 0.0f}, hair + engine::Vector3{-0.8f, 0.0f, 0.0f},
                  hair + engine::Vector3{0.8f, 0.3f, 0.0f}},
           0.3f, false);
  EXPECT_EQ(stage->_brushCnt, 1);
  EXPECT_TRUE(stage->_isBrushing);
  EXPECT_NEAR(stage->_brush->transform()->localEulerAngles().z, 30.0f, 0.5f);
  t.h.Advance(1.4f);
  EXPECT_FALSE(stage->_isBrushing);
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/combing_01");
  for (int stroke = 2; stroke <= 3; ++stroke) {
    t.h.Drag(Screen(hair + engine::Vector3{0.8f, 0.3f, 0.0f}), Screen(hair + engine::Vector3{-0.8f, -0.2f, 0.0f}), 0.3f,
             false);
    t.h.Drag(Screen(hair + engine::Vector3{-0.8f, -0.2f, 0.0f}), Screen(hair + engine::Vector3{0.8f, 0.3f, 0.0f}), 0.3f,
             false);
    EXPECT_EQ(stage->_brushCnt, stroke);
    t.h.Advance(1.4f);
  }
  t.h.Release(Screen(hair + engine::Vector3{0.8f, 0.3f, 0.0f}));
  EXPECT_FALSE(stage->_brush->enabled());
  ASSERT_TRUE(t.WaitStep(3, 5.0f));
  EXPECT_EQ(stage->_brushCnt, 3);
  EXPECT_FALSE(stage->_brush->gameObject()->activeSelf());
  EXPECT_EQ(t.ShownBubbles(), 0);
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

// The shampoo ball shows each bubble it touches once; when all show it goes out
// and the rinse starts. The spray's hits fade and drop the bubbles: each popped
// one raises the water drops to 1 - left / total; a release with bubbles left
// brings the head back; the last one sends the head out and starts the
// treatment.
TEST(Spa_HairCare, TheBallSoapsAndTheShowerRinses) {
  HairCare t;
  t.JumpTo(3);
  SpaScene_Stage_HairCare* stage = t.Stage();
  ASSERT_TRUE(t.WaitArmed(stage->_showerBall.Get(), 10.0f));
  const size_t total = stage->_bubbles.size();
  engine::Vector3 at = stage->_showerBall->transform()->position();
  t.h.Press(Screen(at));
  t.h.Step();
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/closeeyes");
  t.h.Drag(Screen(at), Screen(t.BubbleAt(0)), 0.4f, false);
  at = t.BubbleAt(0);
  EXPECT_GE(t.ShownBubbles(), 1);
  const int afterFirst = stage->_bubbleCnt;
  t.h.Drag(Screen(at), Screen(at + engine::Vector3{0.05f, 0.05f, 0.0f}), 0.2f, false);
  EXPECT_EQ(stage->_bubbleCnt, afterFirst);  // shown bubbles do not count twice
  for (size_t i = 1; i < total && stage->_curretnStep == 3; ++i) {
    t.h.Drag(Screen(at), Screen(t.BubbleAt(i)), 0.2f, false);
    at = t.BubbleAt(i);
  }
  EXPECT_EQ(t.ShownBubbles(), static_cast<int>(total));
  EXPECT_EQ(stage->_bubbleCnt, static_cast<int>(total));
  t.h.Release(Screen(at));
  ASSERT_TRUE(t.WaitStep(4, 5.0f));
  ASSERT_TRUE(t.WaitArmed(stage->_showerHead.Get()));
  EXPECT_EQ(stage->_groupTouchGuide->type, 1);

  // Spray over the left bubbles a while, then let go: the head comes home.
  engine::Vector3 head = stage->_showerHead->transform()->position();
  const engine::Vector3 home = head;
  const engine::Vector3 above = t.BubbleAt(5) + engine::Vector3{0.0f, 1.6f, 0.0f};
  t.h.Press(Screen(head));
  t.h.Step();
  EXPECT_TRUE(stage->_showerParticle->activeSelf());
  t.h.Drag(Screen(head), Screen(above), 0.3f, false);
  ASSERT_TRUE(t.h.StepUntil([&] { return stage->_bubbleCnt < static_cast<int>(total); }, 4.0f));
  t.h.Release(Screen(above));
  t.h.Step();
  EXPECT_FALSE(stage->_showerParticle->activeSelf());
  const int left = stage->_bubbleCnt;
  ASSERT_GT(left, 0);
  const auto* slot = stage->character->Skeleton()->FindSlot("haircare_water_drop_front_0");
  ASSERT_TRUE(slot);
  EXPECT_NEAR(slot->color.a, 1.0f - static_cast<float>(left) / static_cast<float>(total), 1e-4f);
  t.h.Advance(1.6f);
  EXPECT_NEAR(stage->_showerHead->transform()->position().x, home.x, 1e-3f);
  EXPECT_NEAR(stage->_showerHead->transform()->position().y, home.y, 1e-3f);

  // Sweep the spray over the hair until every bubble has popped.
  head = stage->_showerHead->transform()->position();
  t.h.Press(Screen(head));
  t.h.Step();
  engine::Vector3 from = head;
  for (int sweep = 0; sweep < 12 && stage->_bubbleCnt > 0; ++sweep) {
    for (size_t i = 0; i < total && stage->_bubbleCnt > 0; ++i) {
      const engine::Vector3 to = t.BubbleAt(i) + engine::Vector3{0.0f, 1.6f, 0.0f};
      t.h.Drag(Screen(from), Screen(to), 0.25f, false);
      from = to;
    }
  }
  EXPECT_LE(stage->_bubbleCnt, 0);
  EXPECT_NEAR(slot->color.a, 1.0f, 1e-4f);
  EXPECT_EQ(t.PrincessAnimation(), "02_haircare/wet");
  ASSERT_TRUE(t.WaitStep(5, 5.0f));
  EXPECT_FALSE(stage->_showerHead->gameObject()->activeSelf());
  EXPECT_TRUE(t.Complaints().empty()) << t.Complaints().front();
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Spa::Test
