/*
 * Checks that typed reads give the default with one fitting warning for a bad member, and silently
 * for an absent one, then tries the limits of the JSON helpers beneath them. The first test runs a
 * table of bad and absent members against one document, then reads good ones under a fresh log
 * capture. The second calls ParseJson, DescribeJson and the converters directly.
 */
#include "engine/data/json_fields.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine::data {
namespace {

TEST(Data_JsonFields, WrongKindsAndRangesAreSkippedWithALineNamingTheMember) {
  Result<nlohmann::json> doc = ParseJson(R"({"name":7,"flag":"yes","volume":2,"big":1e300,"count":1.5,
      "list":{"a":1},"obj":[1],"ok":"fine","n":0.5,"i":3.0,"nothing":null})");
  ASSERT_TRUE(doc);
  JsonFields f(*doc, "TEST: thing.json");
  struct Case {
    const char* key;
    // True when the read gave its default or, for the reads without one, an empty result.
    std::function<bool()> defaulted;
    const char* log;  // empty: no line
  };
  const Case cases[] = {
      {"name", [&] { return f.String("name", "d") == "d"; }, "\"name\" must be a string, not 7; skipped"},
      {"flag", [&] { return f.Bool("flag", true); }, "\"flag\" must be true or false, not \"yes\""},
      {"volume", [&] { return f.Number("volume", 0.25, 0, 1) == 0.25; }, "\"volume\" must be a number from 0.0 to 1.0, not 2"},
      {"big", [&] { return f.Float("big", 1.0f) == 1.0f; }, "\"big\" must be a number within float range"},
      {"count", [&] { return !f.Integer("count", 0, 10); }, "\"count\" must be a whole number from 0 to 10, not 1.5"},
      {"list", [&] { return !f.Array("list"); }, "\"list\" must be an array, not an object of 1 members"},
      {"obj", [&] { return !f.Object("obj"); }, "\"obj\" must be an object, not an array of 1 elements"},
      {"missing", [&] { return f.String("missing", "d") == "d"; }, ""},
      {"nothing", [&] { return f.Bool("nothing", true); }, ""},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a line logged by an earlier case can neither satisfy nor
    // spoil this one.
    LogCapture log;
    EXPECT_TRUE(c.defaulted()) << c.key;
    if (*c.log) {
      EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, std::string("TEST: thing.json: ") + c.log)) << c.key;
    } else {
      EXPECT_TRUE(log.Records().empty()) << c.key;
    }
  }
  LogCapture quiet;
  EXPECT_EQ(f.String("ok", ""), "fine");
  EXPECT_EQ(f.Float("n", 0), 0.5f);
  // 3.0 is stored as a float, yet counts as whole because it has no fraction.
  EXPECT_EQ(f.Integer("i", 0, 10), 3);
  EXPECT_TRUE(quiet.Records().empty());
  // A value that is not an object reads every member as missing.
  const nlohmann::json list = nlohmann::json::array();
  // The reader keeps a reference, so the array needs a name; passing a temporary does not compile.
  JsonFields none(list, "TEST");
  EXPECT_EQ(none.String("name", "d"), "d");
}

TEST(Data_JsonFields, DeepDocumentsAreRefusedBeforeAnyWalkAndDescribedWithoutOne) {
  EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_FALSE(ParseJson(std::string(513, '{')));
  // 512 levels still parse, which fixes the limit from below.
  EXPECT_TRUE(ParseJson(std::string(512, '[') + std::string(512, ']')));
  EXPECT_EQ(DescribeJson(nlohmann::json(std::string(100, 'x'))).size(), 60u);
  // This is 2^64 - 1, stored as unsigned; read as int64_t it would turn into -1 and so must be
  // refused against hi first.
  EXPECT_EQ(JsonToInteger(nlohmann::json(18446744073709551615ull), 0, INT64_MAX), std::nullopt);
  EXPECT_EQ(JsonToInteger(nlohmann::json(1e300), INT64_MIN, INT64_MAX), std::nullopt);
  EXPECT_EQ(JsonToFloat(nlohmann::json(-1e39)), std::nullopt);
}

}  // namespace
}  // namespace engine::data
