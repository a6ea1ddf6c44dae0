// Guides started, stopped, hidden and shown again; guides played once; guides
// with parts missing.
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "module/guides/guides_test_support.h"
#include "module/guides/hands_guide_circle.h"
#include "module/guides/hands_guide_drag.h"
#include "module/guides/hands_guide_drag_two_side.h"
#include "module/guides/hands_guide_hold.h"
#include "module/guides/hands_guide_touch.h"

using namespace engine;
using namespace Pavix::Module::HandsGuide::Scripts;

namespace Pavix::Module::Test {

namespace {

class Guides_ShowHide : public GuidesScene {
 protected:
  Vector3 At(const char* path) { return h.Find(path)->transform()->position(); }
  int Sounds(const std::string& object) {
    int n = 0;
    for (const PlayRecord& r : AudioSystem::Current()->played()) n += r.object == object;
    return n;
  }
};

}  // namespace

// Hidden while it runs, the circle stops turning and its sound stops; shown
// again it starts one new sequence after 1 s, never two.
TEST_F(Guides_ShowHide, CircleHiddenStopsAndShownAgainStartsOneSequence) {
  auto* guide = Guide<HandsGuideCircle>("Circle");
  GameObject* go = guide->gameObject();
  Transform* circle = h.Find("Circle/Ring")->transform();
  RunTo(1.5f);
  ASSERT_EQ(Sounds("Circle"), 1);
  go->SetActive(false);
  EXPECT_NEAR(Signed(circle->localEulerAngles().z), 0.0f, 1e-3f);
  EXPECT_EQ(tween::Tweens().PlayingCount(guide->tweenId), 0);
  RunTo(12.0f);
  EXPECT_EQ(Sounds("Circle"), 1);
  EXPECT_NEAR(Signed(circle->localEulerAngles().z), 0.0f, 1e-3f);
  go->SetActive(true);
  RunTo(12.9f);
  EXPECT_EQ(Sounds("Circle"), 1);
  RunTo(13.1f);
  EXPECT_EQ(Sounds("Circle"), 2);
  EXPECT_EQ(tween::Tweens().PlayingCount(guide->tweenId), 1);
  // A stop and start by code also leaves one sequence.
  guide->StartHandGuide();
  RunTo(14.5f);
  EXPECT_EQ(tween::Tweens().PlayingCount(guide->tweenId), 1);
  EXPECT_EQ(h.log().Count("StartHandGuide"), 1);
}

// Two starts within the start delay run two routines; a stop kills every
// sequence already built but stops only the routine started last, so the one
// still waiting builds its sequence afterwards.
TEST_F(Guides_ShowHide, DragStartedTwiceThenStoppedLeavesTheWaitingRoutine) {
  auto* guide = Guide<HandsGuideDrag>("Drag");
  guide->StopHandGuide();
  RunTo(1.0f);
  guide->StartHandGuide();  // builds at 2.0 s
  RunTo(1.5f);
  guide->StartHandGuide();  // builds at 2.5 s
  RunTo(2.2f);
  EXPECT_EQ(tween::Tweens().PlayingCount(guide->tweenId), 1);
  guide->StopHandGuide();  // kills the built one, stops the second routine
  EXPECT_EQ(tween::Tweens().PlayingCount(guide->tweenId), 0);
  RunTo(2.8f);
  EXPECT_EQ(tween::Tweens().PlayingCount(guide->tweenId), 0);
}

// The case above, the other way round: the earlier routine is the one still
// waiting when the stop comes.
TEST_F(Guides_ShowHide, DragStopKillsBuiltSequencesOnly) {
  auto* guide = Guide<HandsGuideDrag>("Drag");
  guide->StopHandGuide();
  RunTo(1.0f);
  guide->StartHandGuide();  // routine A, builds at 2.0 s
  RunTo(1.2f);
  guide->StartHandGuide();  // routine B, builds at 2.2 s
  RunTo(1.5f);
  guide->StopHandGuide();   // stops B only; A still waits
  RunTo(2.1f);
  EXPECT_EQ(tween::Tweens().PlayingCount(guide->tweenId), 1);  // A built its sequence
  RunTo(2.4f);
  EXPECT_EQ(tween::Tweens().PlayingCount(guide->tweenId), 1);  // B never did
}

// Hidden during its move, the drag hand stays where it is; the next start puts
// it back at the start spot.
TEST_F(Guides_ShowHide, DragHiddenMidMoveStaysUntilTheNextStart) {
  GameObject* go = h.Find("Drag");
  Transform* hand = h.Find("Drag/Hand")->transform();
  Vector3 start = At("Drag/Start"), end = At("Drag/End");
  RunTo(2.0f);
  go->SetActive(false);
  Vector3 where = hand->position();
  EXPECT_FALSE(Near(where, start));
  EXPECT_FALSE(Near(where, end));
  RunTo(3.0f);
  EXPECT_TRUE(Near(hand->position(), where, 1e-4f));
  go->SetActive(true);
  EXPECT_TRUE(Near(hand->position(), start, 1e-4f));
}

// Hidden mid-move, the two-side hand goes on to the spot it was heading for;
// the next start resets it to the start spot.
TEST_F(Guides_ShowHide, DragTwoSideHiddenMidMoveFinishesTheMove) {
  GameObject* go = h.Find("DragTwoSide");
  Vector3 start = At("DragTwoSide/Start"), end = At("DragTwoSide/End");
  Transform* hand = h.Find("DragTwoSide/Hand")->transform();
  RunTo(2.0f);
  go->SetActive(false);
  RunTo(3.0f);
  EXPECT_TRUE(Near(hand->position(), end));
  RunTo(12.0f);
  EXPECT_TRUE(Near(hand->position(), end));  // no more moves while hidden
  go->SetActive(true);
  EXPECT_TRUE(Near(hand->position(), start, 1e-4f));
  EXPECT_EQ(Sounds("DragTwoSide"), 1);
}

// With `loop` false each show plays the gesture once: the hold presses (with
// its sound) and ends pressing with its points shown.
TEST_F(Guides_ShowHide, LoopOffPlaysOncePerShow) {
  auto* guide = Guide<HandsGuideHold>("Hold");
  GameObject* go = guide->gameObject();
  GameObject* third = go->transform()->Find("Point3")->gameObject();
  go->SetActive(false);
  guide->loop = false;
  RunTo(1.0f);
  int before = Sounds("Hold");
  go->SetActive(true);
  RunTo(10.0f);
  EXPECT_EQ(Sounds("Hold"), before + 1);
  EXPECT_EQ(h.Find("Hold/Hand")->GetComponent<SpriteRenderer>()->sprite()->name(), "hand_press");
  EXPECT_TRUE(third->activeSelf());
  go->SetActive(false);
  go->SetActive(true);
  RunTo(20.0f);
  EXPECT_EQ(Sounds("Hold"), before + 2);
}

// The hold kind starts and stops by code like the touch kind.
TEST_F(Guides_ShowHide, HoldStartsAndStopsByCode) {
  auto* guide = Guide<HandsGuideHold>("Hold");
  RunTo(0.5f);
  guide->StopHandGuide();
  EXPECT_TRUE(h.log().Contains("StopHandGuide"));
  RunTo(6.0f);
  EXPECT_EQ(Sounds("Hold"), 0);
  guide->StartHandGuide();
  RunTo(7.1f);
  EXPECT_EQ(Sounds("Hold"), 1);
}

// A hold guide with two points spreads those two and logs it once; a touch
// guide without its hand logs once and still plays its sound.
TEST_F(Guides_ShowHide, MissingPartsAreLoggedOnceAndSkipped) {
  auto* hold = Guide<HandsGuideHold>("Hold");
  hold->pointEffectSRrs.pop_back();
  auto* touch = Guide<HandsGuideTouch>("Touch");
  touch->handle.Reset();
  touch->StopHandGuide();
  touch->StartHandGuide();
  RunTo(11.0f);
  EXPECT_EQ(h.log().Count("has 2 of its 3 points"), 1);
  EXPECT_EQ(h.log().Count("has no handle"), 1);
  EXPECT_EQ(Sounds("Hold"), 3);
  EXPECT_EQ(Sounds("Touch"), 3);
}

}  // namespace Pavix::Module::Test
