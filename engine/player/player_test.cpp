/*
 * Checks the player from three sides: parsing the command line, stepping the harness clock with
 * settings overridden, and a real windowed run that must end by itself. The first two need no
 * display; the last is skipped without one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/player/harness.h"
#include "engine/player/player.h"

using namespace engine;

namespace {

TEST(Player_Options, ParsesTheFlagsAndRefusesBadOnes) {
  const char* argv[] = {"qv_game", "--headless", "--scene", "3.Home", "--frames", "30", "--set", "debug=true", "--size", "1600x720"};
  PlayerOptions o;
  std::string err;
  ASSERT_TRUE(ParsePlayerOptions(10, const_cast<char**>(argv), o, err)) << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "3.Home");
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.settings, std::vector<std::string>{"debug=true"});
  EXPECT_EQ(o.width, 1600);
  // A size needs both numbers, as in 1600x720; a lone word is refused.
  const char* bad[] = {"qv_game", "--size", "wide"};
  EXPECT_FALSE(ParsePlayerOptions(3, const_cast<char**>(bad), o, err));
  const char* unknown[] = {"qv_game", "--nope"};
  EXPECT_FALSE(ParsePlayerOptions(2, const_cast<char**>(unknown), o, err));
}

TEST(Player_Harness, StepsTheSteppedClockAndSeesSettingOverrides) {
  HarnessConfig cfg;
  // The part after the equals sign is read as a value, so a string brings its own quotes, and
  // GetString below returns it without them.
  cfg.settings = {"debug=true", "server.base_url=\"http://127.0.0.1:1\""};
  Harness h(cfg);
  h.Advance(1.0f);
  // One second at the harness's fixed 60 frames per second is 60 steps, whatever the real time
  // taken.
  EXPECT_EQ(h.engine().time().frameCount, 60);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
  EXPECT_TRUE(h.engine().settings().GetBool("debug"));
  EXPECT_EQ(h.engine().settings().GetString("server.base_url"), "http://127.0.0.1:1");
}

// A windowed run told to play some frames ends after them, as a headless one does.
TEST(Player_Window, FramesEndAWindowedRun) {
  // An empty DISPLAY counts as none. QV_REQUIRE_DISPLAY turns the skip into a failure, so a
  // machine meant to have a display cannot pass silently.
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (std::getenv("QV_REQUIRE_DISPLAY")) FAIL() << "no display, and QV_REQUIRE_DISPLAY is set";
    GTEST_SKIP() << "no display";
  }
  PlayerOptions o;
  o.scene = "FrameOrderNext";
  o.assetsDir = QV_SOURCE_DIR "/engine/player/testdata";
  o.persistentDir = ::testing::TempDir() + "player_window";
  // Seconds stays 0, so the frame count alone has to close the window.
  o.frames = 3;
  o.width = 320;
  o.height = 240;
  EXPECT_EQ(RunPlayer(o, {}), 0);
}

}  // namespace
