/*
 * Checks event delivery by feeding pointer input into a small UI and comparing a log of
 * "object:event" strings with the expected sequence. The helpers run a frame, so a test can read
 * the log or the hover state straight after a call. Reading the log also empties it, which the
 * step-by-step test relies on.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using Log = std::vector<std::string>;
using testing_support::EventProbe;
using testing_support::UiFixture;

class Ui_EventSystem : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Posted after the base set-up, so tests start with the mouse as the event pointer; the touch
    // test withdraws it again.
    input().Post(InputEvent::MousePresent(true));
  }
};

TEST_F(Ui_EventSystem, EnterDownUpClickExitInOrder) {
  Target("A", {0, 0, 50, 50});
  MouseMove({-20, -20});
  MouseMove({10, 10});
  MouseDown({10, 10});
  MouseUp({12, 10});
  MouseMove({-20, -20});
  EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(Ui_EventSystem, PressDragOutBackInAndRelease) {
  // Enter and exit fire during the press; up goes to the pressed object.
  struct Step { Vector2 at; int button; Log want; };  // button: 1 down, -1 up, 0 move
  Target("A", {0, 0, 50, 50});
  // Leaving A at x 80 does not cancel the press: the release at x 20 is on A again, so the click
  // still comes.
  const Step steps[] = {
      {{10, 10}, 0, {"A:enter"}},
      {{10, 10}, 1, {"A:down"}},
      {{80, 10}, 0, {"A:exit"}},
      {{20, 10}, 0, {"A:enter"}},
      {{20, 10}, -1, {"A:up", "A:click"}},
  };
  for (const Step& s : steps) {
    if (s.button > 0) MouseDown(s.at);
    else if (s.button < 0) MouseUp(s.at);
    else MouseMove(s.at);
    EXPECT_EQ(TakeLog(), s.want) << s.at.x;
  }
}

TEST_F(Ui_EventSystem, ReleaseElsewhereGivesUpToThePressedObjectWithoutClick) {
  Target("A", {0, 0, 50, 50});
  Target("B", {100, 0, 50, 50});
  // With no earlier move, the press frame delivers enter as well as down. B is entered during the
  // press but gets no up.
  MouseDown({10, 10});
  MouseMove({110, 10});
  MouseUp({110, 10});
  EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down", "A:exit", "B:enter", "A:up"}));
}

TEST_F(Ui_EventSystem, BlockerAboveAButtonTakesThePointer) {
  Target("Button", {0, 0, 50, 50});
  // Spans -160 to 160 by -120 to 120 and is created after Button, so it is on top at (10, 10). It
  // has no handler and Button is not its parent, so the events reach nobody.
  RectTransform* blocker = Ui("Blocker", {-160, -120, 320, 240});
  blocker->gameObject()->AddComponent<Image>()->SetColor(Color::Clear());  // transparent, still a target
  MouseDown({10, 10});
  MouseUp({10, 10});
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_TRUE(events->IsPointerOverGameObject());
  blocker->gameObject()->GetComponent<Image>()->raycastTarget = false;  // the blocker switched off
  MouseDown({10, 10});
  MouseUp({10, 10});
  EXPECT_EQ(TakeLog(), (Log{"Button:enter", "Button:down", "Button:up", "Button:click"}));
}

TEST_F(Ui_EventSystem, PointerOverUiFollowsTargetsGroupsAndMasks) {
  RectTransform* dim = Ui("Dim", {-160, -120, 320, 240});
  dim->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  MouseMove({0, 0});
  EXPECT_TRUE(events->IsPointerOverGameObject());
  auto* group = dim->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  MouseMove({1, 0});
  EXPECT_FALSE(events->IsPointerOverGameObject());
  group->blocksRaycasts = true;
  // A mask cuts raycasts of what it clips: only its padded middle is hit.
  RectTransform* panel = Ui("Panel", {0, 0, 100, 100});
  // Dim also covers (5, 5), so left active it would make the next check true.
  dim->gameObject()->SetActive(false);
  // Padding of 25 on a 100 by 100 panel leaves 25 to 75 on both axes: (5, 5) misses and (50, 50)
  // hits.
  panel->gameObject()->AddComponent<RectMask2D>()->padding = {25, 25, 25, 25};
  Target("Inside", {0, 0, 100, 100}, panel);
  MouseMove({5, 5});
  EXPECT_FALSE(events->IsPointerOverGameObject());
  MouseMove({50, 50});
  EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(Ui_EventSystem, DisabledComponentsGetNothing) {
  EventProbe* a = Target("A", {0, 0, 50, 50});
  a->SetEnabled(false);
  MouseMove({10, 10});
  MouseDown({10, 10});
  MouseUp({10, 10});
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_TRUE(events->IsPointerOverGameObject());  // the image is still there
}

TEST_F(Ui_EventSystem, EventsBubbleToTheNearestHandlerAndDragsTakeOverThePress) {
  // The child has only an image: the parent's handlers receive its events.
  auto* parent = Target<testing_support::DragProbe>("Parent", {0, 0, 200, 50});
  RectTransform* child = Ui("Child", {0, 0, 50, 50}, parent->transform());
  child->gameObject()->AddComponent<Image>();
  MouseDown({10, 10});
  MouseMove({40, 10});  // beyond the 10 pixel threshold
  MouseMove({60, 10});
  MouseUp({60, 10});
  // The first move logs begindrag and drag in one frame, the second drag alone. The dragged object
  // is also the pressed one, so the click is kept, between up and enddrag.
  EXPECT_EQ(TakeLog(), (Log{"Parent:enter", "Parent:down", "Parent:begindrag", "Parent:drag", "Parent:drag",
                            "Parent:up", "Parent:click", "Parent:enddrag"}));
}

TEST_F(Ui_EventSystem, TouchesPerFingerAndFirstFingerDrivesEvents) {
  input().Post(InputEvent::MousePresent(false));
  Target("A", {0, 0, 50, 50});
  Touch(3, TouchPhase::Began, {10, 10});
  EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down"}));
  EXPECT_TRUE(events->IsPointerOverGameObject(3));
  EXPECT_FALSE(events->IsPointerOverGameObject(4));
  input().Post(InputEvent::TouchEvent(4, TouchPhase::Began, Screen({-100, -100})));
  Frame();
  EXPECT_FALSE(events->IsPointerOverGameObject(4));
  EXPECT_TRUE(TakeLog().empty());  // a second finger sends nothing
  // Lifting the finger removes the pointer, so exit follows the click, whereas a mouse would go on
  // hovering.
  Touch(3, TouchPhase::Ended, {10, 10});
  EXPECT_EQ(TakeLog(), (Log{"A:up", "A:click", "A:exit"}));
}

TEST_F(Ui_EventSystem, HandlerThatDestroysItsObjectIsSafe) {
  EventProbe* a = Target("A", {0, 0, 50, 50});
  // Destroys the object in the middle of delivery, so the later release and move run after the
  // pressed and hovered object is gone.
  struct Killer : Component, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { DestroyImmediate(gameObject()); }
  };
  a->gameObject()->AddComponent<Killer>();
  MouseDown({10, 10});
  MouseUp({10, 10});
  MouseMove({20, 20});
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

}  // namespace
}  // namespace engine::ui
