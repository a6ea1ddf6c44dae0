// The window backends and screenshots.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/placeholder_recipe.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/window/screenshot.h"
#include "engine/window/window.h"

namespace engine {
namespace {

// Posts five events of different kinds and expects them back in posting order, which differs from
// the order of the callbacks in WindowEvents.
TEST(Window_Null, EventsReachTheCallbacksInOrderAtTheNextPoll) {
  NullWindow w;
  std::string error;
  ASSERT_TRUE(w.Open({.width = 640, .height = 480}, error));
  std::vector<std::string> seen;
  w.SetEvents({.mouseMotion = [&](int x, int y) { seen.push_back("move " + std::to_string(x) + "," + std::to_string(y)); },
               .mouseButton = [&](int b, bool d, int, int) { seen.push_back("button " + std::to_string(b) + (d ? " down" : " up")); },
               .key = [&](int k, bool d) { seen.push_back("key " + std::to_string(k) + (d ? " down" : " up")); },
               .resize = [&](int x, int y) { seen.push_back("resize " + std::to_string(x) + "x" + std::to_string(y)); },
               .close = [&] { seen.push_back("close"); }});
  w.PostMouseButton(0, true, 3, 4);
  w.PostMouseMotion(5, 6);
  w.PostKey(27, true);
  w.PostResize(960, 720);
  w.PostClose();
  // The Post calls only queue functions; nothing may run before PollEvents.
  EXPECT_TRUE(seen.empty());
  w.PollEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"button 0 down", "move 5,6", "key 27 down", "resize 960x720", "close"}));
  // The queued resize stores the new size itself before it calls the callback, so width() goes
  // from 640 to 960 during the poll.
  EXPECT_EQ(w.width(), 960);
  Image f(2, 2, 0xFF00FF00u);
  w.Present(f);
  EXPECT_EQ(w.framesPresented(), 1);
  EXPECT_EQ(w.lastFrame().pixels, f.pixels);
}

// The frame stores its bottom row first while a PNG starts at the top, so the test marks one
// corner red on a blue frame and looks for it at the start of the file.
TEST(Window_Screenshot, WritesTheFrameAsAnRgbPngTopRowFirst) {
  Image f(3, 2, PackPremultiplied(Color{0, 0, 1, 1}));
  // With 2 rows, y = 1 is the upper one.
  f.At(0, 1) = PackPremultiplied(Color{1, 0, 0, 1});  // top-left
  std::string path = ::testing::TempDir() + "window_shot.png";
  ASSERT_TRUE(SaveScreenshot(f, path));
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
  EXPECT_EQ(PNG_IMAGE_SAMPLE_CHANNELS(img.format), 3u);
  // Asking libpng for plain RGB gives 3 bytes a pixel without padding, so pixel n starts at px[3 *
  // n].
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
  EXPECT_EQ(px[0], 255);  // first pixel of the file is the top-left one
  EXPECT_EQ(px[2], 0);
  // Byte 5 is the blue of the second pixel (3 + 2), which kept the fill colour.
  EXPECT_EQ(px[5], 255);
  // The capture starts after the successful save, because that one logs a "WINDOW: " line too and
  // would raise the count below.
  LogCapture log;
  EXPECT_FALSE(SaveScreenshot(Image{}, path));
  EXPECT_FALSE(SaveScreenshot(f, "/nonexistent-dir/shot.png"));
  // One line for the empty frame and one for the folder that does not exist.
  EXPECT_EQ(log.Count("WINDOW: "), 2);
}

// The SDL backend on SDL's dummy video driver (no display needed): frames are
// shown from the display thread without holding up the caller.
TEST(Window_Sdl, OpensPresentsAndClosesOnTheDummyDriver) {
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  std::string keep = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto w = CreateSdlWindow();
  std::string error;
  bool opened = w->Open({.title = "test", .width = 320, .height = 200}, error);
  // Open returns after the display thread has finished starting SDL, so the variable is no longer
  // needed. It is put back before the assertion, as a failure there would otherwise leave the
  // dummy driver set for later tests.
  if (saved) setenv("SDL_VIDEODRIVER", keep.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(opened) << error;
  EXPECT_EQ(w->width(), 320);
  Image f(320, 200, 0xFF336699u);
  for (int i = 0; i < 3; ++i) w->Present(f);
  // Present only hands the frame over, so the test waits for the display thread, at most 200 x 5
  // ms = 1 second.
  for (int i = 0; i < 200 && w->framesPresented() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(w->framesPresented(), 1);
  // A newer frame replaces one that is still waiting, so three calls may show one, two or three
  // frames.
  EXPECT_LE(w->framesPresented(), 3);
  w->PollEvents();
  w->Close();
  // The second Close finds no running thread and returns at once; the destructor relies on the
  // same when it closes again.
  w->Close();
}

// On a real display (run under xvfb-run): a placeholder scene with every recipe
// shape, shown for QV_WINDOW_HOLD_MS (300 by default) so a screen grab can be taken.
TEST(Window_Sdl, ShowsAPlaceholderSceneOnARealDisplay) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    // tools/run-tests runs the tests under a virtual display and asks for it.
    if (std::getenv("QV_REQUIRE_DISPLAY")) FAIL() << "no display, and QV_REQUIRE_DISPLAY is set";
    GTEST_SKIP() << "no display";
  }
  Engine engine;
  // The same 1280 x 720 as the WindowConfig defaults, which the Open call below keeps.
  engine.settings().Set("screen.width", 1280);
  engine.settings().Set("screen.height", 720);
  InstallRender(engine);
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  Camera* cam = camGo->AddComponent<Camera>();
  // Half the view height: 7.2 units over 720 pixels give 100 pixels a unit and a view 12.8 units
  // wide.
  cam->SetOrthographicSize(3.6f);
  cam->SetBackgroundColor(Color::FromBytes(250, 236, 242));
  const char* shapes[] = {"rectangle", "rounded", "circle", "ellipse", "star", "heart"};
  const char* fills[] = {"#7fb3ff", "#ffb36b", "#8be08b", "#d9a6ff", "#ffd93d", "#ff6b8b"};
  for (int i = 0; i < 6; ++i) {
    nlohmann::json j = {{"shape", shapes[i]}, {"size", {300, 220}}, {"fill", fills[i]}, {"outline", "#553344"},
                        {"outlineWidth", 6}, {"radius", 40}, {"label", shapes[i]}};
    auto sprite = MakeRecipeSprite(ParseSpriteRecipe(j, shapes[i]), shapes[i]);
    GameObject* go = GameObject::Create(shapes[i]);
    // Three columns at x = -4, 0 and 4 in two rows: i = 2 lands at (4, 1.5) and i = 3 at (-4,
    // -1.5).
    go->transform()->SetPosition({-4.0f + 4.0f * (i % 3), i < 3 ? 1.5f : -1.5f, 0});
    // The star alone is turned, which shows that rotation reaches the screen.
    go->transform()->SetEulerAngles({0, 0, i == 4 ? 12.0f : 0.0f});
    go->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  }
  auto w = CreateSdlWindow();
  std::string error;
  ASSERT_TRUE(w->Open({.title = "Quilvara placeholders"}, error)) << error;
  RenderService& rs = engine.Get<RenderService>();
  const char* hold = std::getenv("QV_WINDOW_HOLD_MS");
  // Needs to be above 0, since the checks after the loop count on at least one rendered and
  // presented frame.
  const int holdMs = hold ? std::atoi(hold) : 300;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(holdMs);
  while (std::chrono::steady_clock::now() < until) {
    w->PollEvents();
    // Renders before Present, so the window gets the frame of this round.
    engine.RunFrame(1.0f / 60.0f);
    w->Present(rs.frame());
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  EXPECT_GE(w->framesPresented(), 1);
  EXPECT_TRUE(SaveScreenshot(rs.frame(), ::testing::TempDir() + "placeholder_scene.png"));
  w->Close();
}

}  // namespace
}  // namespace engine
