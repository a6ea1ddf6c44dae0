#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "module/core/core_test_support.h"
#include "module/input/input_test_support.h"
#include "module/input/util.h"

using namespace engine;
using Pavix::Module::Input::InputManager;
using Pavix::Module::Input::UserInput;

namespace Pavix::Module::Test {

namespace {

using Lines = std::vector<std::string>;

InputSystem& In() { return Engine::Current()->Get<InputSystem>(); }

// The mouse, as a desktop reports it: present, then button 0 at world points.
void MouseDown(Harness& h, Vector3 world) {
  In().Post(InputEvent::MousePresent(true));
  In().Post(InputEvent::MouseButton(0, true, ToScreen(world)));
  h.Step(1);
}
void MouseMove(Harness& h, Vector3 world) {
  In().Post(InputEvent::MouseMoved(ToScreen(world)));
  h.Step(1);
}
void MouseUp(Harness& h, Vector3 world) {
  In().Post(InputEvent::MouseButton(0, false, ToScreen(world)));
  h.Step(1);
}

// A 400 x 200 pixel UI image at the screen centre that takes raycasts.
void MakeUiBlocker() {
  GameObject* canvas = MakeCanvas();
  GameObject* go = GameObject::Create("Blocker");
  go->ReplaceTransform(std::make_unique<ui::RectTransform>());
  auto* rect = static_cast<ui::RectTransform*>(go->transform());
  rect->SetParent(canvas->transform(), false);
  rect->SetSizeDelta({400, 200});
  go->AddComponent<ui::Image>();
}

}  // namespace

// Two overlapping 2 x 1 boxes, A at x -0.5 and B at x 0.5 (they overlap on
// -0.5..0.5); one press per row at the overlap, on A alone, or on neither.
TEST(Input_Pick, HighestSortingOrderThatTakesThePressWins) {
  struct Row {
    const char* what;
    int orderA, orderB;
    std::function<void(UserInput&)> setUpA;
    Vector3 press;
    Lines expect;
  };
  const Vector3 overlap{0, 0}, aOnly{-1.2f, 0}, none{4, 2};
  const Row rows[] = {
      {"B higher", 5, 10, {}, overlap, {"press B", "start UserInput"}},
      {"A higher", 10, 5, {}, overlap, {"press A", "start UserInput"}},
      {"A takes neither clicks nor drags", 10, 5, [](UserInput& u) { u.useDrag = false; }, overlap,
       {"press B", "start UserInput"}},
      {"A not interactable", 10, 5, [](UserInput& u) { u.SetInteractable(false); }, overlap,
       {"press B", "start UserInput"}},
      {"A click only", 10, 5, [](UserInput& u) { u.useDrag = false; u.useClick = true; }, overlap,
       {"press A", "start UserInput"}},
      {"A without a touch area", 10, 5, [](UserInput& u) { DestroyImmediate(u.TouchCollider()); }, overlap,
       {"press B", "start UserInput"}},
      {"A alone", 5, 10, {}, aOnly, {"press A", "start UserInput"}},
      {"nothing there", 5, 10, {}, none, {"start None"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Stage st;
    UserInput* a = st.Target("A", {.position = {-0.5f, 0}, .sortingOrder = r.orderA});
    st.Target("B", {.position = {0.5f, 0}, .sortingOrder = r.orderB});
    if (r.setUpA) r.setUpA(*a);
    st.rec.ListenStarts();
    st.h.Step(1);
    PlayOut(st.h, Script().PressWorld(r.press));
    EXPECT_EQ(st.rec.lines, r.expect);
  }
}

// The sorting order comes from the first sprite renderer on the object or in its
// children, else from a mesh renderer or a skeleton (which draws as a mesh); it is
// read when a target registers.
TEST(Input_Pick, SortingOrderOfAChildRendererCounts) {
  const std::pair<const char*, std::function<Renderer*(GameObject*)>> rows[] = {
      {"sprite", [](GameObject* o) -> Renderer* { return o->AddComponent<SpriteRenderer>(); }},
      {"skeleton", [](GameObject* o) -> Renderer* { return o->AddComponent<SkeletonAnimation>(); }},
  };
  for (const auto& [what, add] : rows) {
    SCOPED_TRACE(what);
    Stage st;
    UserInput* a = st.Target("A", {.position = {-0.5f, 0}, .sortingOrder = 1});
    st.Target("B", {.position = {0.5f, 0}, .sortingOrder = 3});
    DestroyImmediate(a->GetComponent<SpriteRenderer>());
    GameObject* child = GameObject::Create("Art");
    child->transform()->SetParent(a->transform());
    add(child)->SetSortingOrder(7);
    EXPECT_EQ(a->GetZOrder(), 7);
    Inputs().SortByZOrder();
    st.h.Step(1);
    PlayOut(st.h, Script().PressWorld({0, 0}));
    EXPECT_EQ(st.rec.lines, Lines{"press A"});
  }
}

// A press that starts over a UI element picks no world target, even one beneath
// it; beside the UI the same target is picked. Touch and mouse alike.
TEST(Input_Pick, PressOverUiBlockerPicksNothing) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "touch");
    Stage st;
    MakeUiBlocker();
    st.Target("A", {.size = {6, 3}});
    st.rec.ListenStarts();
    st.h.Step(1);
    const Vector3 onUi{0, 0}, beside{2.5f, 0};  // the blocker spans x -2..2, y -1..1
    if (mouse) {
      MouseDown(st.h, onUi);
      EXPECT_TRUE(Input::Util::IsMouseOverUI());
      MouseUp(st.h, onUi);
      MouseDown(st.h, beside);
      EXPECT_FALSE(Input::Util::IsMouseOverUI());
      MouseUp(st.h, beside);
    } else {
      st.h.Press(ToScreen(onUi));
      EXPECT_TRUE(Input::Util::IsTouchOverUI(0));
      st.h.Release(ToScreen(onUi));
      st.h.Press(ToScreen(beside));
      EXPECT_FALSE(Input::Util::IsTouchOverUI(0));
      st.h.Release(ToScreen(beside));
    }
    EXPECT_EQ(st.rec.lines, (Lines{"start UI", "press A", "start UserInput", "release A enter=1"}));
  }
}

// IsEnter and IsClicked over a press of a click-only target and its release
// inside or outside its touch area, with a finger and with the mouse.
TEST(Input_Release, IsEnterTellsWhetherTheReleaseWasOverTheTarget) {
  struct Row { bool mouse; Vector3 releaseAt; bool enterWhilePressed; const char* expect; };
  const Row rows[] = {
      {false, {0.5f, 0.2f}, false, "release A enter=1"},
      {false, {3, 2}, false, "release A enter=0"},
      {true, {0.5f, 0.2f}, true, "release A enter=1"},
      {true, {3, 2}, true, "release A enter=0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.mouse ? "mouse " : "touch ") + r.expect);
    Stage st;
    UserInput* a = st.Target("A", {.useDrag = false, .useClick = true});
    bool enterAfterRelease = true;
    a->onRelease.AddListener([&](UserInput*) { enterAfterRelease = false; });
    st.h.Step(1);
    if (r.mouse) MouseDown(st.h, {0, 0});
    else st.h.Press(ToScreen({0, 0}));
    EXPECT_TRUE(a->IsClicked());
    EXPECT_EQ(a->IsEnter(), r.enterWhilePressed);
    if (r.mouse) {
      MouseMove(st.h, r.releaseAt);
      MouseUp(st.h, r.releaseAt);
    } else {
      st.h.MoveTo(ToScreen(r.releaseAt));
      st.h.Release(ToScreen(r.releaseAt));
    }
    EXPECT_EQ(st.rec.lines, (Lines{"press A", r.expect}));
    EXPECT_FALSE(a->IsClicked());
    EXPECT_FALSE(a->IsEnter());
    EXPECT_FALSE(enterAfterRelease);
    EXPECT_EQ(At(a), Vector3(0, 0, 0));  // click-only targets never move
  }
}

// A drag keeps the offset of the press; a frame with no movement raises nothing.
TEST(Input_Drag, FollowsThePointerKeepingThePressOffset) {
  Stage st;
  UserInput* a = st.Target("A", {.position = {1, 0.5f, 2}});
  st.h.Step(1);
  st.h.Press(ToScreen({1.5f, 0.25f}));
  st.h.MoveTo(ToScreen({2.5f, -0.75f}));
  st.h.Step(3);  // held still
  EXPECT_NEAR(At(a).x, 2.0f, 1e-3f);
  EXPECT_NEAR(At(a).y, -0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(At(a).z, 2.0f);
  st.h.Release(ToScreen({2.5f, -0.75f}));
  EXPECT_EQ(st.rec.lines, (Lines{"press A", "drag A", "release A enter=1"}));
}

// A second finger touching down while the first drags is ignored, and its lift
// does not release the target; the first finger goes on dragging.
TEST(Input_Drag, SecondFingerIsIgnored) {
  Stage st;
  UserInput* a = st.Target("A", {.position = {-3, 0}});
  UserInput* b = st.Target("B", {.position = {3, 0}});
  st.h.Step(1);
  ScriptedInput& s = Script();
  s.PressWorld({-3, 0}, 0).Wait(0.1f).PressWorld({3, 0}, 1).Wait(0.1f).MoveWorld({2, 1}, 0.1f, 1);
  s.Release(1).Wait(0.1f).MoveWorld({-2, 1}, 0.1f, 0).Release(0);
  PlayOut(st.h, s);
  EXPECT_EQ(st.rec.Count("press A"), 1);
  EXPECT_GE(st.rec.Count("drag A"), 1);
  EXPECT_EQ(st.rec.lines.back(), "release A enter=1");
  for (const std::string& l : st.rec.lines) EXPECT_EQ(l.find(" B"), std::string::npos) << l;
  EXPECT_NEAR(At(a).x, -2.0f, 1e-3f);
  EXPECT_EQ(At(b), Vector3(3, 0, 0));
}

// The press on a sticker is handed to a proxy: the finger already down drags the
// proxy and its release reaches the proxy, not the sticker.
TEST(Input_Drag, SetTargetHandsThePressToAProxy) {
  Stage st;
  UserInput* sticker = st.Target("Sticker", {.position = {-4, -2}, .useDrag = false, .useClick = true});
  UserInput* proxy = st.Target("Proxy", {.position = {0, 3}});
  sticker->onPress.AddListener([&](UserInput*) {
    Vector3 p = Inputs().GetInputWorldPosition();
    proxy->transform()->SetPosition(p);
    Inputs().SetTarget(proxy);
    Inputs().SetTargetOffset({0, 0, 0});
  });
  st.h.Step(1);
  PlayOut(st.h, Script().DragWorld({-4, -2}, {-1, 1}, 0.2f));
  EXPECT_EQ(st.rec.Count("press Sticker"), 1);
  EXPECT_GE(st.rec.Count("drag Proxy"), 1);
  EXPECT_EQ(st.rec.lines.back(), "release Proxy enter=1");
  EXPECT_EQ(st.rec.Count("release Sticker enter=1") + st.rec.Count("release Sticker enter=0"), 0);
  EXPECT_NEAR(At(proxy).x, -1.0f, 1e-3f);
  EXPECT_NEAR(At(proxy).y, 1.0f, 1e-3f);
}

// The dragged target is disabled, deactivated or destroyed by a drag listener:
// the drag ends without a release, nothing moves it any more, and no other
// target can be picked until the holding finger lifts.
TEST(Input_Drag, TargetGoneDuringDragEndsIt) {
  struct Row { const char* what; std::function<void(UserInput*)> end; };
  const Row rows[] = {
      {"disabled", [](UserInput* u) { u->SetEnabled(false); }},
      {"deactivated", [](UserInput* u) { u->gameObject()->SetActive(false); }},
      {"destroyed", [](UserInput* u) { Destroy(u->gameObject()); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Stage st;
    UserInput* a = st.Target("A", {.position = {-3, 0}});
    st.Target("B", {.position = {3, 0}});
    Ref<UserInput> held(a);
    bool ended = false;
    a->onDrag.AddListener([&](UserInput* u) {
      if (!ended) r.end(u);
      ended = true;
    });
    st.h.Step(1);
    st.h.Press(ToScreen({-3, 0}));
    st.h.MoveTo(ToScreen({-2.5f, 0}));
    st.h.MoveTo(ToScreen({-1, 0}));
    if (UserInput* still = held.Get()) {
      EXPECT_NEAR(At(still).x, -2.5f, 1e-3f);
    }
    // Finger 1 on B while finger 0 is still down: ignored.
    In().Post(InputEvent::TouchEvent(1, TouchPhase::Began, ToScreen({3, 0})));
    st.h.Step(1);
    In().Post(InputEvent::TouchEvent(1, TouchPhase::Ended, ToScreen({3, 0})));
    st.h.Step(1);
    st.h.Release(ToScreen({-1, 0}));
    EXPECT_EQ(st.rec.lines, (Lines{"press A", "drag A"}));
    st.h.Tap(ToScreen({3, 0}));
    EXPECT_EQ(st.rec.lines, (Lines{"press A", "drag A", "press B", "release B enter=1"}));
  }
}

// A release that comes with no live pointer reports the target as not entered,
// whatever lies at the world origin; a release with the finger down tests the
// finger's point. No warning about a missing touch is logged on the way.
TEST(Input_Release, WithoutALivePointerTheTargetIsNotEntered) {
  struct Row { const char* what; std::function<void(Harness&, UserInput*)> release; const char* expect; };
  const Row rows[] = {
      {"Pause", [](Harness& h, UserInput*) { Inputs().SetPause(true); h.Step(1); }, "release A enter=0"},
      {"app sent to the background",
       [](Harness& h, UserInput*) { In().Post(InputEvent::Pause(true)); h.Step(1); }, "release A enter=0"},
      {"game code after the finger left the target to a proxy",
       [](Harness& h, UserInput* a) {
         Inputs().SetTarget(nullptr);
         h.Release(ToScreen({0, 0}));
         Inputs().SetTarget(a);
         Inputs().InputRelease();
       },
       "release A enter=0"},
      {"game code with the finger down", [](Harness&, UserInput*) { Inputs().InputRelease(); }, "release A enter=1"},
      {"back key with the finger down", [](Harness& h, UserInput*) { h.Back(); }, "release A enter=1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Stage st;
    UserInput* a = st.Target("A", {.size = {4, 4}, .useDrag = false, .useClick = true});  // holds the origin
    st.h.Step(1);
    st.h.Press(ToScreen({0.5f, 0.5f}));
    st.h.log().Clear();
    r.release(st.h, a);
    EXPECT_EQ(st.rec.lines, (Lines{"press A", r.expect}));
    EXPECT_FALSE(st.h.log().Contains("Touch Input 상태가 아닌데"));
    EXPECT_FALSE(a->IsEnter());
  }
}

// A cancelled touch of the holding finger releases like a lift: IsEnter comes
// from the point of that touch.
TEST(Input_Release, ACancelledTouchReleasesWithItsOwnPoint) {
  struct Row { const char* what; Vector3 cancelAt; const char* expect; };
  const Row rows[] = {
      {"cancelled over the target", {0.5f, 0.2f}, "release A enter=1"},
      {"cancelled off the target", {3, 2}, "release A enter=0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Stage st;
    UserInput* a = st.Target("A", {.useDrag = false, .useClick = true});
    st.h.Step(1);
    st.h.Press(ToScreen({0, 0}));
    st.h.MoveTo(ToScreen(r.cancelAt));
    st.h.log().Clear();
    In().Post(InputEvent::TouchEvent(0, TouchPhase::Canceled, ToScreen(r.cancelAt)));
    st.h.Step(1);
    EXPECT_EQ(st.rec.lines, (Lines{"press A", r.expect}));
    EXPECT_FALSE(a->IsClicked());
    EXPECT_FALSE(a->IsEnter());
    EXPECT_FALSE(st.h.log().Contains("Touch Input 상태가 아닌데"));
  }
}

// While paused nothing is picked; after Pause is cleared presses work again.
TEST(Input_Release, PauseReadsNoInput) {
  Stage st;
  st.Target("A");
  st.rec.ListenStarts();
  st.h.Step(1);
  Inputs().SetPause(true);
  st.h.Tap(ToScreen({0, 0}));
  EXPECT_TRUE(st.rec.lines.empty());
  Inputs().SetPause(false);
  st.h.Tap(ToScreen({0, 0}));
  EXPECT_EQ(st.rec.lines, (Lines{"press A", "start UserInput", "release A enter=1"}));
}

// Listeners that end the press themselves (a drag listener, or a release listener
// calling InputRelease again) get exactly one release.
TEST(Input_Release, ListenersMayEndThePress) {
  for (bool fromRelease : {false, true}) {
    SCOPED_TRACE(fromRelease ? "from onRelease" : "from onDrag");
    Stage st;
    UserInput* a = st.Target("A");
    if (fromRelease) a->onRelease.AddListener([](UserInput*) { Inputs().InputRelease(); });
    else a->onDrag.AddListener([](UserInput*) { Inputs().InputRelease(); });
    st.h.Step(1);
    PlayOut(st.h, Script().DragWorld({0, 0}, {1, 0}, 0.2f));
    EXPECT_EQ(st.rec.Count("release A enter=1"), 1);
    if (!fromRelease) {
      EXPECT_EQ(st.rec.Count("drag A"), 1);  // later moves find no target
    }
  }
}

// The pointer's world point: the mouse, else the holding finger, else a warning and 0.
TEST(Input_Position, MouseOrHoldingFingerElseZeroWithAWarning) {
  Harness h(InputHarnessConfig());
  MakeFittedCamera();
  MakeTarget("A");
  h.Step(1);
  EXPECT_EQ(Inputs().GetState(), InputManager::State::None);
  EXPECT_EQ(Inputs().GetInputWorldPosition(), Vector3(0, 0, 0));
  EXPECT_TRUE(h.log().Contains("Touch Input 상태가 아닌데 터치좌표 호출함수가 실행되었음. return Vector3.zero"));
  h.Press(ToScreen({0.5f, 0.25f}));
  EXPECT_EQ(Inputs().GetState(), InputManager::State::Touch);
  Vector2 p = Inputs().GetInputWorldPosition2d();
  EXPECT_NEAR(p.x, 0.5f, 1e-3f);
  EXPECT_NEAR(p.y, 0.25f, 1e-3f);
  h.Release(ToScreen({0.5f, 0.25f}));
  MouseMove(h, {-2, 1});
  In().Post(InputEvent::MousePresent(true));
  h.Step(1);
  EXPECT_EQ(Inputs().GetState(), InputManager::State::Mouse);
  Vector3 m = Inputs().GetInputWorldPosition();
  EXPECT_NEAR(m.x, -2.0f, 1e-3f);
  EXPECT_NEAR(m.y, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(m.z, 0.0f);
}

}  // namespace Pavix::Module::Test
