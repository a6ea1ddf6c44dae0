/*
 * Drives the gate through a loaded scene and checks which callbacks run and in what order. Two
 * tests go the player's way: they tap the scene's button and the circles at computed screen
 * points, then read the status line. The other two call Parentgate::Open directly and invoke the
 * circles' release events, so their own callbacks can be observed without the scene's director.
 * The gate is always looked up afresh as the top popup.
 */
#include "module/services/parentgate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/kidslock.h"
#include "module/popup/popup_manager.h"
#include "module/services/services_test_support.h"

namespace {

using Pavix::Module::Popup::EType;
using Pavix::Module::Popup::Kidslock;
using Pavix::Module::Popup::PopupManager;

// The services' test scene: the gate button opens the gate, the status line
// reports its callbacks.
class Services_Gate : public ::testing::Test {
 protected:
  Services_Gate() : h(services_testing::Config({}, QV_TEST_DATA_DIR "/testdata/assets")) {}
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Services_Demo"));
    h.Step(2);
  }
  PopupManager& m() { return *PopupManager::Instance(); }
  // The cast yields null when nothing is open or another kind of popup is on top, so a null result
  // doubles as "the gate is gone".
  Kidslock* Gate() { return dynamic_cast<Kidslock*>(m().Top()); }
  std::string Status() { return h.Find("Canvas/Status")->GetComponent<engine::ui::Text>()->text(); }
  // Screen pixels of a UI object's centre, through the main camera.
  engine::Vector2 ScreenOf(engine::Component* c) {
    engine::Vector3 corners[4];
    static_cast<engine::ui::RectTransform*>(c->transform())->GetWorldCorners(corners);
    // Corners 0 and 2 lie on a diagonal, so their mean is the centre wherever the pivot sits.
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return {s.x, s.y};
  }
  void OpenByButton() {
    h.Tap(ScreenOf(h.Find("Canvas/GateButton")->transform()));
    h.Advance(0.4f);  // the opening tween
    ASSERT_TRUE(Gate());
  }
  void Answer(const std::vector<int>& order) {
    for (int index : order) {
      h.Tap(ScreenOf(Gate()->Circle(index)));
      // The gate can close on a tap; asking it for a further circle would then go through a null
      // pointer.
      if (!Gate()) return;
    }
  }
  void AnswerWrong() {
    // Swapping the first two entries makes an order that is wrong but still made of the right
    // circles: a solution 2, 0, 1 is tapped as 0, 2, 1.
    const std::vector<int> right = Gate()->correctList();
    Answer({right[1], right[0], right[2]});
    h.Advance(0.4f);  // the shake
  }

  engine::Harness h;
};

TEST_F(Services_Gate, SolvedTheGateClosesThenOnSuccessRuns) {
  OpenByButton();
  EXPECT_EQ(Gate()->titleText->text().find("For parents: touch "), 0u) << "the pack's \"parents_gate\"";
  EXPECT_EQ(Gate()->trackNumber, -1);
  EXPECT_FALSE(Gate()->canRewind);
  Answer(Gate()->correctList());
  h.Step();
  // The order of the two words shows that the close callback ran before the success callback.
  EXPECT_EQ(Status(), "Gate: closed, success");
  EXPECT_EQ(m().ActiveCount(), 0);
}

TEST_F(Services_Gate, ThreeWrongAnswersOrTheExitButtonRunOnCloseOnly) {
  OpenByButton();
  for (int i = 0; i < 3; ++i) AnswerWrong();
  h.Step(2);
  EXPECT_EQ(m().ActiveCount(), 0);
  EXPECT_EQ(Status(), "Gate: closed");

  h.Advance(1.1f);  // past the button's repeat guard
  OpenByButton();
  h.Tap(ScreenOf(Gate()->exitButton.Get()));
  h.Step(2);
  EXPECT_EQ(m().ActiveCount(), 0);
  // The status line accumulates over both rounds, so the second "closed" is the exit button's, and
  // a stray "success" from either round would show here.
  EXPECT_EQ(Status(), "Gate: closed, closed");
}

// A popup that onSuccess opens is not the one the gate closes.
TEST_F(Services_Gate, APopupOpenedByOnSuccessStays) {
  std::string said;
  Parentgate::Open(
      [&] {
        said += "success ";
        m().CreatePopup(EType::SimpleOneButton);
      },
      [&] { said += "close "; }, 2);
  h.Advance(0.4f);
  ASSERT_TRUE(Gate());
  EXPECT_EQ(Gate()->trackNumber, 2);
  // The events are invoked directly with no frame in between, so the next check also proves that
  // both callbacks run inside the last circle's release.
  for (int index : Gate()->correctList()) Gate()->Circle(index)->onRelease.Invoke();
  EXPECT_EQ(said, "close success ");
  h.Step(2);
  // Closing after onSuccess instead of before it would take the new popup off the top and leave
  // the gate as the one still open.
  EXPECT_EQ(m().ActiveCount(), 1);
  EXPECT_FALSE(Gate()) << "the new popup is on top, the gate is gone";
}

TEST_F(Services_Gate, EmptyCallbacksAreSkipped) {
  Parentgate::Open({}, {}, -1);
  h.Advance(0.4f);
  ASSERT_TRUE(Gate());
  for (int index : Gate()->correctList()) Gate()->Circle(index)->onRelease.Invoke();
  h.Step(2);
  EXPECT_EQ(m().ActiveCount(), 0);
}

}  // namespace
