/*
 * Checks how settings read numbers of every size and kind, and that a refused file leaves existing
 * values alone. Values go in through SetFromText, so the parsing of overrides is covered as well,
 * and a LogCapture counts the warnings.
 */
#include "engine/core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(Core_Settings, IntegersAreClampedToTheirRangeWithOneLine) {
  Settings s;
  s.SetFromText("render.threads=100000");
  s.SetFromText("a=1e300");
  s.SetFromText("b=-1e300");
  s.SetFromText("c=2.6");
  // This is the largest unsigned 64-bit number, which int64_t cannot hold.
  s.SetFromText("d=18446744073709551615");
  s.SetFromText("e=many");
  s.SetFromText("f=[[1]]");
  LogCapture log;
  EXPECT_EQ(s.GetInt("render.threads", 0, 0, 16), 16);
  // Read a second time to show that the warning is not repeated.
  EXPECT_EQ(s.GetInt("render.threads", 0, 0, 16), 16);
  EXPECT_EQ(log.Count("CORE: setting \"render.threads\" is 100000, outside 0..16; 16 is used"), 1);  // once
  EXPECT_EQ(s.GetInt("a"), INT32_MAX);
  EXPECT_EQ(s.GetInt("b"), INT32_MIN);
  EXPECT_EQ(s.GetInt("c"), 2);  // the fraction dropped, as before
  EXPECT_EQ(s.GetInt64("d", 0, 0, INT64_MAX), INT64_MAX);
  EXPECT_EQ(s.GetInt("e", 7), 7);
  EXPECT_EQ(s.GetInt("f", 7), 7);
  EXPECT_TRUE(log.Contains("CORE: setting \"e\" must be a number, not \"many\"; 7 is used"));
  EXPECT_TRUE(log.Contains("CORE: setting \"f\" must be a number, not an array of 1 elements"));
  EXPECT_EQ(s.GetInt("absent", 5, 0, 1), 5);  // a missing key's default is the caller's own
}

TEST(Core_Settings, ADeepOrMalformedFileIsRefusedAndTheValuesStay) {
  Settings s;
  s.Set("kept", 1);
  // The process id keeps test runs at the same time from sharing a file.
  auto path = std::filesystem::temp_directory_path() / ("qv_settings_" + std::to_string(::getpid()) + ".json");
  // One text is nested too deeply, one is cut off, and one is valid JSON but an array.
  for (const std::string& text : {std::string(100000, '[') + std::string(100000, ']'), std::string("{\"a\":"),
                                  std::string("[1]")}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile reads it.
    std::ofstream(path) << text;
    LogCapture log;
    EXPECT_FALSE(s.LoadFile(path.string()));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "CORE: settings file is not a JSON object"));
    EXPECT_EQ(s.GetInt("kept"), 1);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
