#include "module/sound/sound_clip_names.h"

#include <gtest/gtest.h>

#include "module/sound/sound_test_support.h"

namespace Pavix::Module::Sound::testing {
namespace {

struct NameCase {
  const char* fileName;
  std::vector<std::string> names;
  const char* error;  // "" when the name reads
};

TEST(Sound_ClipNames, TheClipSetRule) {
  const NameCase cases[] = {
      {"narr_hello", {"narr_hello"}, ""},
      {"narr_hello1~3", {"narr_hello1", "narr_hello2", "narr_hello3"}, ""},
      {"eff_pop8~11", {"eff_pop8", "eff_pop9", "eff_pop10", "eff_pop11"}, ""},
      {"v0~10", {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"}, ""},
      {"eff_12~3", {"eff_12", "eff_13"}, ""},  // only the last digit starts; "eff_1" is the prefix
      {"eff_3~1", {}, ""},                     // start above end: nothing
      {"eff_1~2~5", {"eff_1", "eff_2"}, ""},   // the end stops at the next "~"
      {"1~3", {"1", "2", "3"}, ""},  // the start digit alone: an empty prefix
      {"0~2", {"0", "1", "2"}, ""},
      {"~3", {}, "no start digit"},
      {"eff_a~3", {}, "no start digit"},
      {"eff_1~", {}, "no end number"},
      {"eff_1~x", {}, "no end number"},
      {"eff_1~-3", {}, "no end number"},
      {"eff_1~99999", {}, "no end number"},  // above the limit
  };
  for (const NameCase& c : cases) {
    ClipNames got = ExpandClipNames(c.fileName);
    EXPECT_EQ(got.names, c.names) << c.fileName;
    EXPECT_EQ(got.error, c.error) << c.fileName;
  }
}

TEST(Sound_ClipNames, AMalformedSetLogsAnErrorNamingTheRow) {
  engine::LogCapture log;
  SoundSource row;
  row.key = "narr_intro";
  row.fileName = "~3";
  EXPECT_TRUE(RowClipNames(row).empty());
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "SOUND: row \"narr_intro\" has a malformed clip set \"~3\""));
}

}  // namespace
}  // namespace Pavix::Module::Sound::testing
