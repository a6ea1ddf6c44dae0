// Each demo scene replayed headless from its recorded script (app/testdata/replays,
// written by `qv_game --record`), through the null window and the mouse-to-touch
// bridge, with the state hash checked. docs/architecture.md says when a recorded
// hash may change and how to record it again.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "engine/core/scene_builder.h"
#include "engine/player/harness.h"
#include "register_game.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One recorded run: scene names both the scene to load and its script file, and hash is the state
// hash expected once the script has played to its end.
struct Replay {
  const char* scene;
  uint64_t hash;
};
// GoogleTest finds this by argument-dependent lookup; without it, a parameter would be printed as
// the raw bytes of the struct.
void PrintTo(const Replay& r, std::ostream* os) { *os << r.scene; }

// Each name must be unique and made of letters, digits and underscores, because it also becomes
// the test's name.
const Replay kReplays[] = {
    {"Demo_Brushes", 0x6e3a00d7fcee8af8ull},
    {"Demo_Button", 0xcb9ec7de2096f468ull},
    {"Demo_Drag", 0x5bdb0bde63274818ull},
    {"Demo_HandsGuide", 0xe00802f9fa6c144full},
    {"Demo_Masking", 0x499ef972b62bc3b0ull},
    {"Demo_Photo", 0xf942d21c9f217639ull},
    {"Demo_Princess", 0x26c15ab93deb583cull},
    {"Demo_PrincessIdle", 0x1261f6d7dca95ea8ull},
    {"Demo_Reward", 0x8b7a4b8d55e30997ull},
    {"Demo_Sound", 0x81fcdd64b966f1b9ull},
    {"Demo_StickerStage", 0xc346b355b7466c4dull},
    {"Demo_Stickers", 0x19794939873e4605ull},
    {"Demo_Text", 0x54eb008a3e0e2202ull},
    {"Demo_Tweens", 0x12ce105005a89456ull},
    {"Demo_Widgets", 0x80fd3ca9f9828624ull},
};

// Fixed-width text, so a failed comparison prints the hash in the table's own notation: 0x plus 16
// digits and the terminator take 19 of the 24 bytes.
std::string Hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%016" PRIx64, v);
  return buf;
}

class App_DemoReplay : public ::testing::TestWithParam<Replay> {};

TEST_P(App_DemoReplay, ReplaysToTheRecordedState) {
  const Replay& r = GetParam();
  std::string script;
  ASSERT_TRUE(ReadTextFile(QV_SOURCE_DIR "/app/testdata/replays/" + std::string(r.scene) + ".input.txt", script));
  HarnessConfig c;
  c.registerTypes = RegisterGameTypes;
  Harness h(c);
  // The asserts end the test here if the scene or script fails, so a hash is compared only after a
  // complete run.
  ASSERT_TRUE(h.LoadScene(r.scene));
  ASSERT_TRUE(h.Play(script));
  EXPECT_EQ(Hex(h.StateHash()), Hex(r.hash)) << r.scene;
}

INSTANTIATE_TEST_SUITE_P(Scenes, App_DemoReplay, ::testing::ValuesIn(kReplays),
                         [](const auto& info) { return std::string(info.param.scene); });

// Guards the direction the replays cannot: a new Demo_ scene without a row fails here, while a row
// whose scene is gone fails when its replay tries to load it.
TEST(App_DemoReplay, EveryDemoSceneHasAReplay) {
  for (auto& e : fs::directory_iterator(std::string(QV_ASSETS_DIR) + "/Scenes")) {
    std::string name = e.path().stem().string();
    if (!name.starts_with("Demo_")) continue;
    bool listed = false;
    for (const Replay& r : kReplays) listed = listed || name == r.scene;
    EXPECT_TRUE(listed) << name << " has no replay";
  }
}

}  // namespace
