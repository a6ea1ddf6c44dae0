/*
 * Drives the back-key stack through the harness and reads the rigs' counters to see which button
 * completed. Each rig activates its object at the end of its constructor, so the rig built last is
 * on top.
 */
#include <gtest/gtest.h>

#include "module/core/core_test_support.h"

using namespace engine;

namespace Pavix::Module::Test {

TEST(Module_BackKey, ReleaseCompletesOnlyTheButtonEnabledLast) {
  Harness h(CoreHarnessConfig());
  GameObject* canvas = MakeCanvas();
  ButtonRig first(canvas, "First", {-300, 0}, true);
  ButtonRig second(canvas, "Second", {300, 0}, true);
  h.Step(1);
  h.Back();
  EXPECT_EQ(first.completes, 0);
  EXPECT_EQ(second.completes, 1);
  second.gameObject()->SetActive(false);
  h.Back();
  EXPECT_EQ(first.completes, 1);
  EXPECT_EQ(second.completes, 1);
  // The back key skips the pointer path: no press, release or click sound.
  EXPECT_EQ(first.presses + first.releases, 0);
}

TEST(Module_BackKey, ClosingTheTopButtonDoesNotPassTheSameReleaseOn) {
  Harness h(CoreHarnessConfig());
  GameObject* canvas = MakeCanvas();
  ButtonRig below(canvas, "Below", {-300, 0}, true);
  ButtonRig popup(canvas, "Popup", {300, 0}, true);
  // The popup leaves the stack inside its own completion, so Below is already on top within that
  // frame. Its count must stay 0 until the second Back.
  popup.button->onComplete.AddListener([&] { popup.gameObject()->SetActive(false); });
  h.Step(1);
  h.Back();
  EXPECT_EQ(popup.completes, 1);
  EXPECT_EQ(below.completes, 0);
  h.Back();
  EXPECT_EQ(below.completes, 1);
}

TEST(Module_BackKey, IgnoresInteractoubleAndObeysOnce) {
  Harness h(CoreHarnessConfig());
  ButtonRig b(MakeCanvas(), "Once", {}, true);
  // The back key calls OnComplete directly, which reads `once` but not this flag.
  b.button->Interactouble = false;
  b.button->once = true;
  h.Step(1);
  h.Back();
  h.Back();
  EXPECT_EQ(b.completes, 1);
}

TEST(Module_BackKey, DestroyedButtonLeavesTheStack) {
  Harness h(CoreHarnessConfig());
  GameObject* canvas = MakeCanvas();
  ButtonRig keep(canvas, "Keep", {-300, 0}, true);
  ButtonRig gone(canvas, "Gone", {300, 0}, true);
  // Read before any step: the constructor's SetActive(true) has already pushed the button.
  EXPECT_EQ(Core::BackKey::Top(), gone.button);
  Destroy(gone.gameObject());
  h.Step(1);
  EXPECT_EQ(Core::BackKey::Top(), keep.button);
  h.Back();
  EXPECT_EQ(keep.completes, 1);
}

}  // namespace Pavix::Module::Test
