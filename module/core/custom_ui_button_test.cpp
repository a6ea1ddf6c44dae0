#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/storage/storage_test_support.h"
#include "module/core/core_test_support.h"

using namespace engine;

namespace Pavix::Module::Test {

namespace {

int SoundsPlayed() {
  int n = 0;
  for (const PlayRecord& r : AudioSystem::Current()->played())
    if (r.object == Core::CustomUIButton::kSoundObjectName) ++n;
  return n;
}

class Module_CustomUIButton : public ::testing::Test {
 protected:
  Harness h{CoreHarnessConfig()};
  GameObject* canvas = MakeCanvas();
  ButtonRig rig{canvas, "Play"};
  const Vector2 centre = ButtonRig::Screen({0, 0});
  const Vector2 outside = ButtonRig::Screen({500, 300});
};

}  // namespace

// Presses at these times (ms from the first); the window of 1000 ms runs from the
// press that last started it, counted in whole milliseconds (truncated), and a
// press exactly at its end keeps it.
TEST_F(Module_CustomUIButton, RepeatedPressWindowFollowsThePressTimeTable) {
  struct Row { double atMs; bool accepted; };
  const Row rows[] = {
      {0, true},
      {500, false},
      {999.6, false},   // 999 ms: inside
      {1000.6, true},   // 1000 ms: the exact window, which keeps its start at 0
      {1500.6, true},   // 1500 ms: a new window from here
      {2000, false},    // 499 ms
      {2500, false},    // 999 ms
      {2500.6, true},   // 1000 ms: exact, keeps 1500.6
      {2501.5, true},   // 1000.9 ms: still 1000, keeps
      {2501.6, true},   // 1001 ms: a new window
      {3501.5, false},  // 999.9 ms
  };
  ui::PointerEventData data;
  double lastMs = 0;
  int accepted = 0, dropped = 0;
  for (const Row& r : rows) {
    h.engine().steppedClock()->Advance((r.atMs - lastMs) / 1000.0);
    lastMs = r.atMs;
    rig.button->OnPointerDown(data);
    rig.button->OnPointerUp(data);
    (r.accepted ? accepted : dropped) += 1;
    SCOPED_TRACE("press at " + std::to_string(r.atMs) + " ms");
    EXPECT_EQ(rig.presses, accepted);
    EXPECT_EQ(SoundsPlayed(), accepted);
    EXPECT_EQ(h.log().Count("연타하지마세요"), dropped);
    EXPECT_EQ(rig.releases, accepted + dropped);  // every release, also after a dropped press
  }
}

// Frame-stepped time lands on whole milliseconds: 60 frames at 60 fps are the
// exact window, not 999 ms.
TEST_F(Module_CustomUIButton, SteppedFramesReachTheExactWindow) {
  ui::PointerEventData data;
  rig.button->OnPointerDown(data);
  h.Step(60);
  rig.button->OnPointerDown(data);
  EXPECT_EQ(rig.presses, 2);
  EXPECT_EQ(h.log().Count("연타하지마세요"), 0);
}

TEST(Module_CustomUIButtonSound, NoClipAndNoDefaultResourcePlaysNothing) {
  engine::testing::TempFolder assets;  // no resources at all
  HarnessConfig config = CoreHarnessConfig();
  config.assetsDir = assets.path();
  Harness h(config);
  ButtonRig rig(MakeCanvas(), "Play");
  h.Tap(ButtonRig::Screen({0, 0}));
  EXPECT_EQ(rig.presses, 1);
  EXPECT_EQ(rig.button->clip, nullptr);
  EXPECT_EQ(rig.button->audioSource.Get(), nullptr);
  EXPECT_EQ(GameObject::Find(Core::CustomUIButton::kSoundObjectName), nullptr);
  EXPECT_EQ(SoundsPlayed(), 0);
}

TEST_F(Module_CustomUIButton, DroppedPressStartsNoTween) {
  h.Tap(centre);
  h.Advance(0.5f);
  ASSERT_EQ(rig.rect->sizeDelta(), Vector2(400, 200));
  h.Press(centre);  // inside the window
  h.Advance(0.4f);
  EXPECT_EQ(rig.rect->sizeDelta(), Vector2(400, 200));
  EXPECT_EQ(rig.presses, 1);
}

TEST_F(Module_CustomUIButton, PressShrinksTheRectAndReleaseCompletesBeforeScalingBack) {
  Vector2 sizeAtComplete;
  rig.button->onComplete.AddListener([&] { sizeAtComplete = rig.rect->sizeDelta(); });
  h.Press(centre);
  h.Advance(0.35f);
  EXPECT_EQ(rig.rect->sizeDelta(), Vector2(320, 160));
  EXPECT_EQ(SoundsPlayed(), 1);
  EXPECT_EQ(AudioSystem::Current()->played().back().clip, "DefaultButton");
  h.Release(centre);
  EXPECT_EQ(rig.completes, 1);
  EXPECT_EQ(sizeAtComplete, Vector2(320, 160));
  h.Advance(0.35f);
  EXPECT_EQ(rig.rect->sizeDelta(), Vector2(400, 200));
  // The sound object goes once its clip plus 1 s has passed.
  EXPECT_NE(GameObject::Find(Core::CustomUIButton::kSoundObjectName), nullptr);
  h.Advance(1.0f);
  EXPECT_EQ(GameObject::Find(Core::CustomUIButton::kSoundObjectName), nullptr);
}

TEST(Module_CustomUIButtonDrag, DragOutScalesBackAndOnlyAReleaseOverTheButtonCompletes) {
  struct Path { const char* what; bool backIn; int completes; };
  const Vector2 centre = ButtonRig::Screen({0, 0}), outside = ButtonRig::Screen({500, 300});
  for (const Path& p : {Path{"drag out, release outside", false, 0}, Path{"drag out, back in, release", true, 1}}) {
    SCOPED_TRACE(p.what);
    Harness h(CoreHarnessConfig());
    ButtonRig b(MakeCanvas(), "Play");
    h.Press(centre);
    h.Advance(0.35f);
    h.MoveTo(outside);  // exit: scale back, no completion
    h.Advance(0.35f);
    EXPECT_EQ(b.rect->sizeDelta(), Vector2(400, 200));
    EXPECT_EQ(b.completes, 0);
    if (p.backIn) {
      h.MoveTo(centre);  // enter again: no new tween
      h.Advance(0.35f);
      EXPECT_EQ(b.rect->sizeDelta(), Vector2(400, 200));
    }
    h.Release(p.backIn ? centre : outside);
    EXPECT_EQ(b.releases, 1);
    EXPECT_EQ(b.completes, p.completes);
  }
}

TEST_F(Module_CustomUIButton, OnceCompletesOncePerEnableOrReset) {
  rig.button->once = true;
  rig.button->OnComplete();
  rig.button->OnComplete();
  EXPECT_EQ(rig.completes, 1);
  rig.gameObject()->SetActive(false);
  rig.gameObject()->SetActive(true);
  rig.button->OnComplete();
  rig.button->OnComplete();
  EXPECT_EQ(rig.completes, 2);
  rig.button->SetPlayedOnce(false);
  rig.button->OnComplete();
  EXPECT_EQ(rig.completes, 3);
}

TEST_F(Module_CustomUIButton, NotInteractableIgnoresThePointerButNotCode) {
  rig.button->Interactouble = false;
  h.Tap(centre);
  h.Advance(0.35f);
  EXPECT_EQ(rig.presses + rig.releases + rig.completes, 0);
  EXPECT_EQ(SoundsPlayed(), 0);
  EXPECT_EQ(rig.rect->sizeDelta(), Vector2(400, 200));
  rig.button->OnComplete();
  EXPECT_EQ(rig.completes, 1);
}

// A tap shorter than the tween: the release tween starts while the press tween
// still runs, and the pivot from before the press comes back at the end.
TEST(Module_CustomUIButtonScale, QuickTapScalesAboutTheCentreAndPutsThePivotBack) {
  Harness h(CoreHarnessConfig());
  ButtonRig rig(MakeCanvas(), "Scaled", {}, false, true);
  rig.rect->SetPivot({0, 0});
  // Centring the pivot moves the rect by half its size: press where the rect is
  // before and after the move (and after the shrink).
  const Vector2 inside = ButtonRig::Screen({80, 40});
  h.Press(inside);
  h.Advance(0.1f);
  EXPECT_EQ(rig.rect->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_LT(rig.rect->localScale().x, 1.0f);
  EXPECT_EQ(rig.rect->sizeDelta(), Vector2(400, 200));  // scale-based: the size stays
  h.Release(inside);
  EXPECT_EQ(rig.completes, 1);
  h.Advance(0.5f);
  EXPECT_EQ(rig.rect->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(rig.rect->pivot(), Vector2(0, 0));
}

TEST(Module_CustomUIButtonScale, ListenerThatDestroysTheButtonEndsThePressQuietly) {
  Harness h(CoreHarnessConfig());
  ButtonRig rig(MakeCanvas(), "Gone");
  rig.button->onComplete.AddListener([&] { Destroy(rig.gameObject()); });
  h.Tap(ButtonRig::Screen({0, 0}));
  h.Advance(0.5f);
  EXPECT_EQ(rig.completes, 1);
  EXPECT_EQ(GameObject::Find("Gone"), nullptr);
}

}  // namespace Pavix::Module::Test
