// The player loop: a play in the SDL window recorded as a script, the script
// replayed headless through the null window to the same state.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/player/harness.h"
#include "engine/player/player_loop.h"
#include "engine/storage/player_prefs.h"
#include "engine/window/window.h"

namespace engine {
namespace {

// Follows the first touch, grows with the finger count, counts back presses in
// the prefs: what the input did shows in the state hash.
class Follower : public Component {
 public:
  void Update() override {
    if (Input::touchCount() > 0) {
      Vector2 p = Input::GetTouch(0).position;
      transform()->SetPosition({p.x / 100.0f, p.y / 100.0f, 0});
      most = std::max(most, Input::touchCount());
      transform()->SetLocalScale({static_cast<float>(most), 1, 1});
    }
    if (Input::GetKeyDown(KeyCode::Escape)) PlayerPrefs::SetInt("backs", PlayerPrefs::GetInt("backs") + 1);
  }
  int most = 0;  // the most fingers down at once
};

HarnessConfig Config() {
  HarnessConfig c;
  c.screenWidth = 320;
  c.screenHeight = 240;
  c.registerTypes = [](Engine& e) { e.types().Add<Follower>("Follower"); };
  return c;
}

void AddFollower() { GameObject::Create("Follower")->AddComponent<Follower>(); }

TEST(Player_Loop, AScriptPlaysThroughTheNullWindowAndReplaysToTheSameHash) {
  const char* script =
      "wait 0.1\npress 100 120\nmove 160 120 0.2\nfinger 1 press 160 120\nwait 0.05\nfinger 1 release\n"
      "release\nwait 0.1\nback\n";
  Harness a(Config());
  AddFollower();
  ASSERT_TRUE(a.Play(script));
  GameObject* f = a.Find("Follower");
  EXPECT_EQ(f->transform()->position(), (Vector3{1.6f, 1.2f, 0}));
  EXPECT_EQ(f->transform()->localScale().x, 2.0f);  // the second finger came down
  EXPECT_EQ(PlayerPrefs::GetInt("backs"), 1);
  const uint64_t hash = a.StateHash();

  Harness b(Config());
  AddFollower();
  ASSERT_TRUE(b.Play(script));
  EXPECT_EQ(b.StateHash(), hash);
  b.Step(1);
  f = b.Find("Follower");
  f->transform()->SetPosition({0, 0, 0});
  EXPECT_NE(b.StateHash(), hash);

  LogCapture log;
  Harness c(Config());
  EXPECT_FALSE(c.Play("jump 3"));
  EXPECT_TRUE(log.Contains("INPUT: script line 1: unknown step \"jump\""));
}

// SDL's event queue stands in for a person: the events go through the SDL
// backend, the bridge and the recorder exactly as a real mouse's do.
class SdlEvents {
 public:
  static void Button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  static void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
};

TEST(Player_Loop, APlayRecordedInTheWindowReplaysHeadlessToTheSameState) {
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  std::string keep = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // no stray pointer events from a real display
  Harness a(Config());
  AddFollower();
  auto window = CreateSdlWindow();
  std::string error;
  bool opened = window->Open({.title = "record", .width = 320, .height = 240}, error);
  if (saved) setenv("SDL_VIDEODRIVER", keep.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(opened) << error;
  std::string recorded;
  {
    PlayerLoop loop(a.engine(), *window);
    loop.StartRecording();
    const float dt = 1.0f / 60.0f;
    // Frames until the recorder has seen what was pushed (the backend pumps SDL on
    // its own thread), then a few more.
    auto deliver = [&](auto push, int after = 3) {
      size_t before = loop.recorder()->text().size();
      push();
      for (int i = 0; i < 400 && loop.recorder()->text().size() == before; ++i) {
        loop.Frame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      for (int i = 0; i < after; ++i) loop.Frame(dt);
    };
    deliver([] { SdlEvents::Button(true, 100, 119); });
    for (int x = 110; x <= 160; x += 10) deliver([x] { SdlEvents::Motion(x, 119); }, 1);
    deliver([] { SdlEvents::Key(SDLK_LCTRL, true); });
    deliver([] { SdlEvents::Key(SDLK_LCTRL, false); });
    deliver([] { SdlEvents::Button(false, 160, 119); });
    deliver([] { SdlEvents::Key(SDLK_ESCAPE, true), SdlEvents::Key(SDLK_ESCAPE, false); }, 10);
    recorded = loop.recorder()->text();
    const std::string& text = recorded;
    for (const char* step : {"press 100 120\n", "move 160 120\n", "finger 1 press 160 120\n", "finger 1 release\n",
                             "\nrelease\n", "back\n"})
      EXPECT_NE(text.find(step), std::string::npos) << step << " missing from\n" << text;
    EXPECT_EQ(text.find("key "), std::string::npos) << "left control holds the second finger, it is no key stroke";
  }
  window->Close();
  EXPECT_EQ(PlayerPrefs::GetInt("backs"), 1);
  EXPECT_EQ(a.Find("Follower")->transform()->localScale().x, 2.0f);
  const uint64_t hash = a.StateHash();

  // The recording, replayed headless: the same state, the same last frame.
  Harness b(Config());
  AddFollower();
  ASSERT_TRUE(b.Play(recorded));
  EXPECT_EQ(PlayerPrefs::GetInt("backs"), 1);
  EXPECT_EQ(b.StateHash(), hash) << recorded;
}

}  // namespace
}  // namespace engine
