/*
 * Steps an engine in fixed 1/64 s frames and compares what the Input facade reports with strings
 * worked out by hand. The fixture installs the input system; tests then post raw events, call a
 * MouseTouchBridge or attach a ScriptedInput, and advance with Frame or Frames. Snapshot reads the
 * facade, which follows the current engine, so the order in which engines are built and read
 * matters. The exact strings pin down the timing rule: a finger, button or key changes once per
 * frame and later changes wait, except that moves add up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/install.h"
#include "engine/input/mouse_touch_bridge.h"
#include "engine/input/scripted_input.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so script times land on frames

// Indexes by the enum's value, so the names must stand in the order of TouchPhase. A phase added
// there needs an entry here, or the read goes past the table.
const char* PhaseName(TouchPhase p) {
  static const char* n[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  return n[static_cast<int>(p)];
}

// One frame as the game sees it, written out so a mismatch reads plainly.
std::string Snapshot() {
  std::ostringstream o;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    o << "f" << t.fingerId << ":" << PhaseName(t.phase) << "(" << t.position.x << "," << t.position.y << ")d("
      << t.deltaPosition.x << "," << t.deltaPosition.y << ") ";
  }
  // The mouse part has one letter for each flag of the left button: D went down this frame, H is
  // held, U went up. A press reads mDH, a hold mH, a release mU and an idle button m.
  o << "m" << (Input::GetMouseButtonDown(0) ? "D" : "") << (Input::GetMouseButton(0) ? "H" : "")
    << (Input::GetMouseButtonUp(0) ? "U" : "");
  return o.str();
}

// Each test gets a fresh engine with input installed, so no held finger or queued event leaks into
// the next test. The aliases below only group the tests by name.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallInput(engine);
    input = &engine.Get<InputSystem>();
  }
  // Events must be posted before this call, since the system applies its queue once, inside
  // RunFrame. Anything posted afterwards shows up in the next snapshot.
  std::string Frame() {
    engine.RunFrame(kDt);
    return Snapshot();
  }
  std::vector<std::string> Frames(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Frame());
    return out;
  }
  // The system shares ownership of the source, so a test may drop the result or keep it to append
  // steps. Nothing plays until a frame pumps the source, which is why steps can be added after
  // AddSource.
  std::shared_ptr<ScriptedInput> Script() {
    auto s = std::make_shared<ScriptedInput>();
    input->AddSource(s);
    return s;
  }
  Engine engine;
  InputSystem* input = nullptr;
};

using Input_State = InputTest;
using Input_Script = InputTest;
using Input_Window = InputTest;

// Frame 1 applies Began and marks finger 0 as changed, so Ended stays in the queue. Frame 2
// applies it and frame 3 drops the ended touch. Without that wait, a tap posted within one frame
// would never be seen as down.
TEST_F(Input_State, PressAndReleasePostedTogetherAreSeenInConsecutiveFrames) {
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Began, {10, 20}));
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Ended, {10, 20}));
  EXPECT_EQ(Frames(3), (std::vector<std::string>{"f0:Began(10,20)d(0,0) mDH", "f0:Ended(10,20)d(0,0) mU", "m"}));
}

// The first move gives a delta of (3,0) and the second adds (5,2) - (3,0) = (2,2), so the frame
// reports (5,2) in all. In the next frame, ageing resets the phase and zeroes the delta, while the
// position and the held button stay.
TEST_F(Input_State, MovesWithinOneFrameAddUpAndAnUnmovedTouchIsStationary) {
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Began, {0, 0}));
  Frame();
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Moved, {3, 0}));
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Moved, {5, 2}));
  EXPECT_EQ(Frame(), "f0:Moved(5,2)d(5,2) mH");
  EXPECT_EQ(Frame(), "f0:Stationary(5,2)d(0,0) mH");
  EXPECT_EQ(Input::mousePosition(), (Vector3{5, 2, 0}));
}

// Finger 3 never began, so there is no touch to move or end. Both events are consumed rather than
// kept, as one stuck at the head of the queue would hold back everything behind it.
TEST_F(Input_State, EventsForAFingerThatIsNotDownAreDropped) {
  input->Post(InputEvent::TouchEvent(3, TouchPhase::Moved, {1, 1}));
  input->Post(InputEvent::TouchEvent(3, TouchPhase::Ended, {1, 1}));
  EXPECT_EQ(Frame(), "m");
  EXPECT_EQ(Frame(), "m");
}

TEST_F(Input_State, TouchToMouseSwitch) {
  // With simulation off the touch itself is still reported, but the mouse stays at (0,0) with no
  // button down.
  input->SetSimulateMouseWithTouches(false);
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Began, {7, 8}));
  EXPECT_EQ(Frame(), "f0:Began(7,8)d(0,0) m");
  EXPECT_EQ(Input::mousePosition(), (Vector3{0, 0, 0}));
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Ended, {7, 8}));
  Frame();

  // Flipped only after the finger has lifted, because a touch is tied to the mouse when it begins.
  // A finger already down would not start to drive the mouse.
  input->SetSimulateMouseWithTouches(true);
  // Only the first finger drives the mouse; a second one does not move it.
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Began, {1, 1}));
  input->Post(InputEvent::TouchEvent(1, TouchPhase::Began, {50, 50}));
  EXPECT_EQ(Frame(), "f0:Began(1,1)d(0,0) f1:Began(50,50)d(0,0) mDH");
  EXPECT_EQ(Input::mousePosition(), (Vector3{1, 1, 0}));
  // Finger 1 never became the mouse's finger, so its end leaves the button held.
  input->Post(InputEvent::TouchEvent(1, TouchPhase::Ended, {50, 50}));
  EXPECT_EQ(Frame(), "f0:Stationary(1,1)d(0,0) f1:Ended(50,50)d(0,0) mH");
}

// Finger 1's Began is discarded because finger 0 is down. It is not kept for later, so lifting
// finger 0 does not promote finger 1 to a reported touch.
TEST_F(Input_State, MultiTouchOffReportsOnlyTheFirstFinger) {
  input->SetMultiTouchEnabled(false);
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Began, {1, 1}));
  Frame();
  input->Post(InputEvent::TouchEvent(1, TouchPhase::Began, {9, 9}));
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Moved, {2, 1}));
  EXPECT_EQ(Frame(), "f0:Moved(2,1)d(1,0) mH");
  // The first finger lifts; the unreported one moving and lifting changes nothing.
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Ended, {2, 1}));
  input->Post(InputEvent::TouchEvent(1, TouchPhase::Moved, {8, 9}));
  input->Post(InputEvent::TouchEvent(1, TouchPhase::Ended, {8, 9}));
  EXPECT_EQ(Frames(2), (std::vector<std::string>{"f0:Ended(2,1)d(0,0) mU", "m"}));
}

// A key stroke posted whole is spread out like a tap: down in the first frame, up in the second,
// neither in the third. The name checks cover both directions, and an unknown name such as F13
// gives None.
TEST_F(Input_State, KeysAndTheBackKey) {
  input->Post(InputEvent::KeyEvent(KeyCode::Escape, true));
  input->Post(InputEvent::KeyEvent(KeyCode::Escape, false));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_EQ(KeyCodeFromName("Escape"), KeyCode::Escape);
  EXPECT_EQ(KeyCodeFromName("Q"), KeyCode::Q);
  EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
  EXPECT_EQ(KeyCodeFromName("F13"), KeyCode::None);
  EXPECT_STREQ(KeyCodeName(KeyCode::Alpha7), "Alpha7");
}

// Records the pause callbacks in order, so the test can check both their values and the frame in
// which they arrive.
struct PauseProbe : Component {
  std::vector<bool> pauses;
  void OnApplicationPause(bool p) override { pauses.push_back(p); }
};

// A pause does not apply in a frame where a finger has changed, so the press takes the first frame
// and the pause the second. There the touch is canceled and the simulated button released before
// the engine tells its components.
TEST_F(Input_State, PauseCancelsHeldTouchesAndReachesComponents) {
  auto* probe = GameObject::Create("P")->AddComponent<PauseProbe>();
  input->Post(InputEvent::TouchEvent(0, TouchPhase::Began, {4, 4}));
  input->Post(InputEvent::Pause(true));
  EXPECT_EQ(Frame(), "f0:Began(4,4)d(0,0) mDH");  // the press is seen before the pause
  EXPECT_TRUE(probe->pauses.empty());
  EXPECT_EQ(Frame(), "f0:Canceled(4,4)d(0,0) mU");
  EXPECT_EQ(probe->pauses, std::vector<bool>{true});
  EXPECT_TRUE(input->applicationPaused());
  input->Post(InputEvent::Pause(false));
  EXPECT_EQ(Frame(), "m");
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(Input_State, FacadeWithoutAServiceReadsIdleAndGetTouchOutOfRangeLogs) {
  // The fixture's engine has the service but no touches, so GetTouch(0) logs and returns a default
  // touch whose finger is 0.
  LogCapture log;
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(log.Contains("INPUT: GetTouch(0) with 0 touches"));
  // From here the facade reads this engine, which has no InputSystem, and the queries below must
  // fall back to idle values.
  Engine bare;
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// The same mouse motion through the window's bridge and through a script.
TEST_F(Input_Window, ScriptedPressDragReleaseMatchesTheWindowsMouse) {
  auto script = Script();
  // Four frames of (164 - 100) / 4 = 16 pixels each. The last move and the lift are both posted in
  // frame 4, so the lift is reported in frame 5.
  script->Drag({100, 200}, {164, 200}, 4 * kDt);
  std::vector<std::string> scripted = Frames(8);

  // Built after the scripted frames are collected, because Snapshot reads this engine from here
  // on.
  Engine other;
  InstallInput(other);
  MouseTouchBridge window(other.Get<InputSystem>(), 720);
  std::vector<std::string> windowed;
  auto frame = [&] {
    other.RunFrame(kDt);
    windowed.push_back(Snapshot());
  };
  // The bridge counts rows from the top: 719 - 200 = 519 becomes 720 - 1 - 519 = 200, the y the
  // script uses.
  window.MouseButton(0, true, 100, 719 - 200);
  frame();
  for (int x : {116, 132, 148, 164}) {
    window.MouseMotion(x, 719 - 200);
    frame();
  }
  window.MouseButton(0, false, 164, 719 - 200);
  while (windowed.size() < 8) frame();
  EXPECT_EQ(windowed, scripted);
  EXPECT_EQ(scripted[0], "f0:Began(100,200)d(0,0) mDH");
  EXPECT_EQ(scripted[1], "f0:Moved(116,200)d(16,0) mH");
  EXPECT_EQ(scripted[4], "f0:Moved(164,200)d(16,0) mH");
  EXPECT_EQ(scripted[5], "f0:Ended(164,200)d(0,0) mU");
  EXPECT_EQ(scripted[6], "m");
}

TEST_F(Input_Window, ModifierAddsAStationarySecondFingerAndMouseModeReportsAMouse) {
  MouseTouchBridge window(*input, 100);
  // With a height of 100, row 89 is y = 10. Finger 1 later begins at this point, (10,10), and
  // rests there while finger 0 moves on to (20,10).
  window.MouseButton(0, true, 10, 89);
  Frame();
  window.SecondFinger(true);
  window.MouseMotion(20, 89);
  EXPECT_EQ(Frame(), "f0:Moved(20,10)d(10,0) f1:Began(10,10)d(0,0) mH");
  window.SecondFinger(false);
  EXPECT_EQ(Frame(), "f0:Stationary(20,10)d(0,0) f1:Ended(10,10)d(0,0) mH");
  EXPECT_FALSE(Input::mousePresent());

  // The left button is still down, so the switch first ends finger 0. That end, the mouse's
  // presence, the right button and the wheel change different state, so one frame takes them all.
  window.SetMouseAsTouch(false);
  window.MouseButton(1, true, 30, 49);
  window.MouseWheel(0, -1);
  Frame();
  EXPECT_TRUE(Input::mousePresent());
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), (Vector3{30, 50, 0}));
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, -1}));
}

TEST_F(Input_Script, TextAndJsonFormsPlayTheSameSteps) {
  const std::string text =
      "# a tap, a pause, a drag in world units and the back key\n"
      "tap 5 6\n"
      "wait 0.0625\n"
      "finger 2 drag world 1 0 2 0 0.03125   # two frames\n"
      "pause\nresume\nkey Space\nback\n";
  const std::string json = R"([{"op":"tap","x":5,"y":6},{"op":"wait","seconds":0.0625},
      {"op":"drag","finger":2,"world":true,"from":[1,0],"to":[2,0],"seconds":0.03125},
      {"op":"pause"},{"op":"resume"},{"op":"key","key":"Space"},{"op":"back"}])";
  auto play = [](const std::string& src) {
    Engine e;  // current while it lives, so the facade reads it
    InstallInput(e);
    auto s = std::make_shared<ScriptedInput>();
    s->SetWorldToScreen([](Vector3 w) { return Vector2{w.x * 100, w.y * 100 + 50}; });
    EXPECT_TRUE(s->Load(src));
    e.Get<InputSystem>().AddSource(s);
    std::vector<std::string> out;
    // The wait of 0.0625 s is 4 frames, so the drag starts in frame 4 and covers 50 pixels a
    // frame. The later steps are posted in frame 6 but queue behind the finger's end: Space goes
    // down in frame 8 and Escape comes up in frame 10, well within 14.
    for (int i = 0; i < 14; ++i) {
      e.RunFrame(kDt);
      out.push_back(Snapshot() + (Input::GetKeyDown(KeyCode::Space) ? " space" : "") +
                    (Input::GetKeyUp(KeyCode::Escape) ? " back" : ""));
    }
    EXPECT_TRUE(s->Done());
    return out;
  };
  std::vector<std::string> fromText = play(text);
  std::vector<std::string> fromJson = play(json);
  EXPECT_EQ(fromText, fromJson);
  EXPECT_EQ(fromText[0], "f0:Began(5,6)d(0,0) mDH");
  EXPECT_EQ(fromText[4], "f2:Began(100,50)d(0,0) mDH");
  EXPECT_EQ(fromText[6], "f2:Moved(200,50)d(50,0) mH");
  EXPECT_EQ(fromText[7], "f2:Ended(200,50)d(0,0) mU");
}

// In frames, the release comes 2 after the press and the wheel steps 1 after that. A single number
// is a vertical turn, so (0,-2) and (0.5,3) add up to (0.5,1).
TEST_F(Input_Script, MouseButtonAndWheelStepsInBothForms) {
  const std::string text = "mousedown 1 30 40\nwait 0.03125\nmouseup 1 35 45\nwait 0.015625\nwheel -2\nwheel 0.5 3\nmousedown 2 1 1\n";
  const std::string json = R"([{"op":"mousedown","button":1,"x":30,"y":40},{"op":"wait","seconds":0.03125},
      {"op":"mouseup","button":1,"x":35,"y":45},{"op":"wait","seconds":0.015625},{"op":"wheel","y":-2},{"op":"wheel","x":0.5,"y":3},
      {"op":"mousedown","button":2,"x":1,"y":1}])";
  auto play = [](const std::string& src) {
    Engine e;
    InstallInput(e);
    auto s = std::make_shared<ScriptedInput>();
    EXPECT_TRUE(s->Load(src));
    e.Get<InputSystem>().AddSource(s);
    std::vector<std::string> out;
    for (int i = 0; i < 6; ++i) {
      e.RunFrame(kDt);
      // Snapshot shows only the left button, so this test writes its own line with presence,
      // pointer, three buttons and wheel.
      std::ostringstream o;
      o << (Input::mousePresent() ? "present " : "") << Input::mousePosition().x << "," << Input::mousePosition().y;
      for (int b = 0; b < 3; ++b)
        o << " b" << b << (Input::GetMouseButtonDown(b) ? "D" : "") << (Input::GetMouseButton(b) ? "H" : "")
          << (Input::GetMouseButtonUp(b) ? "U" : "");
      o << " w" << Input::mouseScrollDelta().x << "," << Input::mouseScrollDelta().y;
      out.push_back(o.str());
    }
    return out;
  };
  const std::vector<std::string> fromText = play(text);
  EXPECT_EQ(fromText, play(json));
  const std::vector<std::string> want = {
      "present 30,40 b0 b1DH b2 w0,0",
      "present 30,40 b0 b1H b2 w0,0",
      "present 35,45 b0 b1U b2 w0,0",
      // Both turns of the wheel land in one frame and add up.
      "present 1,1 b0 b1 b2DH w0.5,1",
      "present 1,1 b0 b1 b2H w0,0",
      "present 1,1 b0 b1 b2H w0,0",
  };
  EXPECT_EQ(fromText, want);
}

// Load must return false, log the place and queue nothing, even when earlier lines were good, as
// the tap is in the first case. Text lines count from 1, JSON entries from 0.
TEST_F(Input_Script, BadScriptsAreRefusedWholeWithTheLine) {
  // log is a part of the expected message, so a case may leave out the prefix.
  struct Case { const char* script; const char* log; };
  const Case cases[] = {
      {"tap 1 2\nfly 3 4\n", "INPUT: script line 2: unknown step \"fly\""},
      {"press 1\n", "INPUT: script line 1: \"press\" takes 2 numbers, not 1"},
      {"wait x\n", "INPUT: script line 1: \"x\" is not a number"},
      {"key Hyper\n", "INPUT: script line 1: unknown key \"Hyper\""},
      {"wait -1\n", "INPUT: script line 1: a negative duration"},
      {"mousedown 3 1 1\n", "INPUT: script line 1: a mouse button is 0, 1 or 2"},
      {"mouseup 1 1\n", "INPUT: script line 1: \"mouseup\" takes 3 numbers, not 2"},
      {"wheel\n", "INPUT: script line 1: \"wheel\" takes 1 to 2 numbers, not 0"},
      {"[{\"x\":1}]", "INPUT: script entry 0: no \"op\""},
      {"{\"op\":\"tap\"}", "INPUT: the input script is not a JSON array of steps"},
      {"finger 99999999999 tap 1 2\n", "\"finger\" needs a whole number from 0 to 31"},
      {"wait 1e39\n", "\"1e39\" is not a number"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
       "nesting deeper than 512 levels"},
      {"[{\"op\":5}]", "INPUT: script entry 0: \"op\" must be a string, not 5; skipped"},
      {"[{\"op\":\"key\",\"key\":32}]", "\"key\" must be a string, not 32; skipped"},
      {"[{\"op\":\"tap\",\"x\":\"1\",\"y\":2}]", "\"x\" must be a number, not \"1\"; skipped"},
      {"[{\"op\":\"drag\",\"from\":{\"x\":1},\"to\":[1,2],\"seconds\":1}]", "\"from\" must be an array"},
      {"[{\"op\":\"tap\",\"x\":1,\"y\":2,\"finger\":1e300}]", "\"finger\" needs a whole number"},
  };
  for (const Case& c : cases) {
    // A new capture and a new script for each case keep one case's log or steps from satisfying
    // the next.
    LogCapture log;
    ScriptedInput s;
    EXPECT_FALSE(s.Load(c.script)) << c.script;
    EXPECT_TRUE(log.Contains(c.log)) << c.script;
    EXPECT_TRUE(s.Done()) << "nothing queued from " << c.script;
  }
}

// A number of the wrong kind refuses the script, but a flag has a default: world falls back to
// false and the tap keeps (1,2) as a screen point.
TEST_F(Input_Script, AFlagOfTheWrongKindIsSkippedAndTheStepStillPlays) {
  LogCapture log;
  ScriptedInput s;
  EXPECT_TRUE(s.Load(R"([{"op":"tap","x":1,"y":2,"world":"yes"}])"));
  EXPECT_TRUE(log.Contains("INPUT: script entry 0: \"world\" must be true or false, not \"yes\"; skipped"));
  EXPECT_FALSE(s.Done());
}

// The world tap is dropped when it runs, not when it is added, and takes up no time, so the plain
// tap behind it still begins in the first frame.
TEST_F(Input_Script, AWorldPointWithoutAConverterSkipsTheStep) {
  LogCapture log;
  auto s = Script();
  s->TapWorld({1, 1, 0}).Tap({3, 3});
  EXPECT_EQ(Frame(), "f0:Began(3,3)d(0,0) mDH");
  EXPECT_TRUE(log.Contains("INPUT: a scripted world point needs SetWorldToScreen"));
}

}  // namespace
