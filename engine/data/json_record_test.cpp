/*
 * Checks that records survive a round trip through JSON, and that bad input costs no more than the
 * member it sits in unless the text as a whole cannot be read as an object. The records in
 * namespace recs cover nesting, a base, enums, vectors and optionals, and many of their defaults
 * are not zero so that a kept default can be told from a value-initialised one. Most tests pair
 * the resulting record with the captured log. The last two cover the float formatting that writing
 * relies on.
 */
#include "engine/data/json_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/log.h"

namespace recs {

enum class Channel { Bgm, Narration, Effect, UI };
QV_ENUM(Channel, Bgm, Narration, Effect, UI)

struct Notice {
  std::string key;
  std::string title;
  std::string contents;
  float duration = 0;
  float renewTime = 0;
  bool isTest = false;
};
QV_RECORD(Notice, key, title, contents, duration, renewTime, isTest)

struct App {
  std::string tbl_key;
  // Not zero, so a missing member (-1) differs from one read as 0.
  int32_t view_order = -1;
};
QV_RECORD(App, tbl_key, view_order)

struct Data {
  int64_t time = 0;
  std::vector<App> apps;
  std::vector<int32_t> codes;
  Channel channel = Channel::Effect;
  double ratio = 0.25;
};
QV_RECORD(Data, time, apps, codes, channel, ratio)

struct Base {
  std::string success = "false";
};
QV_RECORD(Base, success)

struct Reply : Base {
  Data data;
  int32_t code = 7;
};
// Lists only Reply's own fields; success comes in through Base and is written first.
QV_RECORD_DERIVED(Reply, Base, data, code)

struct Maybe {
  std::optional<int32_t> count;
  std::optional<App> app;
  // A plain member beside the optionals: it is always written, even when the text had none.
  int32_t plain = 3;
};
QV_RECORD(Maybe, count, app, plain)

}  // namespace recs

namespace engine::data {
namespace {

using namespace recs;

TEST(Data_JsonRecord, WritesDeclarationOrderCompactAndReadsBackByteExact) {
  // Covers quotes, a newline and a backslash, which need escaping, and Korean text, which must
  // pass through as plain UTF-8.
  Notice n{"k\"1\"", "한글 title", "line\nback\\slash", 60.0f, 0.5f, false};
  const std::string expected =
      R"({"key":"k\"1\"","title":"한글 title","contents":"line\nback\\slash","duration":60.0,"renewTime":0.5,"isTest":false})";
  EXPECT_EQ(ToJson(n), expected);

  Result<Notice> back = FromJson<Notice>(expected);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back->key, n.key);
  EXPECT_EQ(back->title, n.title);
  EXPECT_EQ(back->contents, n.contents);
  EXPECT_EQ(back->duration, 60.0f);
  EXPECT_EQ(back->renewTime, 0.5f);
  // Writing the record again must give the same bytes, which also covers isTest, not compared
  // above.
  EXPECT_EQ(ToJson(*back), expected);
}

TEST(Data_JsonRecord, NestedArraysEnumsInt64AndBaseFields) {
  LogCapture log;
  // Holds unknown members at two levels and leaves out view_order, ratio and code, so one text
  // covers ignored members and kept defaults.
  const std::string text = R"({"extra":{"deep":[1,2]},"success":"true","data":{"time":1700000000123,)"
                           R"("apps":[{"tbl_key":"a","view_order":2,"unknown":1},{"tbl_key":"b"}],)"
                           R"("codes":[5,-6],"channel":"Narration"}})";
  Result<Reply> r = FromJson<Reply>(text);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->success, "true");
  EXPECT_EQ(r->data.time, 1700000000123LL);  // beyond 2^31
  ASSERT_EQ(r->data.apps.size(), 2u);
  EXPECT_EQ(r->data.apps[0].tbl_key, "a");
  EXPECT_EQ(r->data.apps[0].view_order, 2);
  EXPECT_EQ(r->data.apps[1].view_order, -1);  // missing member keeps its default
  EXPECT_EQ(r->data.codes, (std::vector<int32_t>{5, -6}));
  EXPECT_EQ(r->data.channel, Channel::Narration);
  EXPECT_EQ(r->data.ratio, 0.25);  // missing
  EXPECT_EQ(r->code, 7);           // missing
  EXPECT_TRUE(log.Records().empty());  // unknown members are not worth a line

  // The output follows the declarations, not the input: success leads, the unknown members are
  // gone, and the members that were missing appear with their defaults.
  EXPECT_EQ(ToJson(*r), R"({"success":"true","data":{"time":1700000000123,"apps":[{"tbl_key":"a","view_order":2},)"
                        R"({"tbl_key":"b","view_order":-1}],"codes":[5,-6],"channel":"Narration","ratio":0.25},"code":7})");
}

TEST(Data_JsonRecord, MalformedTextIsAFailureWithALogLine) {
  // Two kinds of failure share this list. [1,2], 42, "text" and null are valid JSON but no object,
  // so FromJsonValue refuses them; the others already fail in ParseJson. Both log the same opening
  // words.
  const char* cases[] = {"", "   ", "{", "not json", R"({"data":1} trailing)", R"({"a":1,})", "[1,2]", "42",
                         "\"text\"", "null", "{\"bad\":\"\xff\xfe\"}", "<html>502 Bad Gateway</html>"};
  for (const char* text : cases) {
    LogCapture log;
    Result<Reply> r = FromJson<Reply>(text);
    EXPECT_FALSE(r.ok()) << text;
    EXPECT_FALSE(r.error().empty()) << text;
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "DATA: cannot read Reply")) << text;
  }
  LogCapture log;
  // One level past the limit even before the enclosing object is counted. The brackets balance, so
  // depth is the one reason to refuse the text.
  std::string deep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
  EXPECT_FALSE(FromJson<Reply>("{\"data\":" + deep + "}").ok());
  EXPECT_TRUE(log.Contains("nesting deeper than"));
}

TEST(Data_JsonRecord, WrongTypesAndRangesKeepDefaultsAndNameTheMember) {
  struct Case {
    const char* text;
    const char* warning;
  };
  // The first two are one past either end of int32_t. They take different branches of ReadInteger,
  // as the parser stores the positive number as unsigned and the negative one as signed.
  const Case cases[] = {
      {R"({"code":2147483648})", "Reply.code: number 2147483648 is out of range"},
      {R"({"code":-2147483649})", "Reply.code: number -2147483649 is out of range"},
      {R"({"code":1.5})", "Reply.code: expected an integer"},
      {R"({"code":"7"})", "Reply.code: expected an integer, got string \"7\""},
      {R"({"success":true})", "Reply.success: expected a string"},
      {R"({"data":[]})", "Reply.data: expected an object"},
      {R"({"data":{"apps":{}}})", "Reply.data.apps: expected an array"},
      {R"({"data":{"channel":"Loud"}})", "Reply.data.channel: \"Loud\" names no member"},
      {R"({"data":{"channel":1}})", "Reply.data.channel: expected a member name"},
      {R"({"data":{"ratio":"x"}})", "Reply.data.ratio: expected a number"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Result<Reply> r = FromJson<Reply>(c.text);
    ASSERT_TRUE(r.ok()) << c.text;
    // The records have no equality operator, so their JSON is compared; this also proves that no
    // other member changed.
    EXPECT_EQ(ToJson(*r), ToJson(Reply{})) << c.text;
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, std::string("DATA: ") + c.warning)) << c.text;
  }
}

TEST(Data_JsonRecord, BadArrayElementStaysDefaultSoIndicesHold) {
  LogCapture log;
  // Each bad element fails in its own way: 7 is no object at all, while the third app has one bad
  // member. The string "2" is not converted to a number.
  Result<Data> r = FromJson<Data>(R"({"apps":[{"tbl_key":"a"},7,{"tbl_key":"c","view_order":"x"}],"codes":[1,"2",3]})");
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r->apps.size(), 3u);
  EXPECT_EQ(r->apps[1].tbl_key, "");
  // The members of a record are read one by one, so the bad view_order does not undo the tbl_key
  // read before it.
  EXPECT_EQ(r->apps[2].tbl_key, "c");
  EXPECT_EQ(r->apps[2].view_order, -1);
  // The refused element is a value-initialised int32_t, hence 0, and 3 stays at index 2.
  EXPECT_EQ(r->codes, (std::vector<int32_t>{1, 0, 3}));
  EXPECT_TRUE(log.Contains("DATA: Data.apps[1]: expected an object"));
  EXPECT_TRUE(log.Contains("DATA: Data.apps[2].view_order: expected an integer"));
  EXPECT_TRUE(log.Contains("DATA: Data.codes[1]: expected an integer"));
}

TEST(Data_JsonRecord, FloatFieldTakesAWholeNumberAndRejectsOverflow) {
  LogCapture log;
  EXPECT_EQ(FromJson<Notice>(R"({"duration":60})")->duration, 60.0f);
  // 1e39 fits a double but lies beyond the largest float, about 3.4e38. ReadFloat compares before
  // it narrows, so the field keeps 0 and never becomes infinite.
  EXPECT_EQ(FromJson<Notice>(R"({"duration":1e39})")->duration, 0.0f);
  EXPECT_TRUE(log.Contains("DATA: Notice.duration: number"));
}

TEST(Data_JsonRecord, OptionalMembersTellAbsentFromZero) {
  struct Case {
    const char* text;
    std::optional<int32_t> count;
    bool hasApp;
    const char* written;
  };
  // A null returns before the optional is touched. "zero" fails in a temporary value, so the
  // optional stays empty and does not become 0. An empty object does fill app, with App's own
  // defaults, which is why view_order is written as -1.
  const Case cases[] = {
      {"{}", std::nullopt, false, R"({"plain":3})"},
      {R"({"count":null,"app":null})", std::nullopt, false, R"({"plain":3})"},
      {R"({"count":0})", 0, false, R"({"count":0,"plain":3})"},
      {R"({"count":"zero"})", std::nullopt, false, R"({"plain":3})"},
      {R"({"app":{},"plain":0})", std::nullopt, true, R"({"app":{"tbl_key":"","view_order":-1},"plain":0})"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Result<Maybe> r = FromJson<Maybe>(c.text);
    ASSERT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(r->count, c.count) << c.text;
    EXPECT_EQ(r->app.has_value(), c.hasApp) << c.text;
    EXPECT_EQ(ToJson(*r), c.written) << c.text;
  }
}

TEST(Data_JsonRecord, UnnamedEnumValueIsWrittenAsANumberWithAWarning) {
  LogCapture log;
  Data d;
  // The four members have the values 0 to 3, so 9 has no name. The cast itself is valid, because
  // an enum class has int beneath it by default.
  d.channel = static_cast<Channel>(9);
  // Such a number does not survive a round trip: reading accepts only a string for an enum, so it
  // would keep the default with a warning.
  EXPECT_NE(ToJson(d).find(R"("channel":9)"), std::string::npos);
  EXPECT_TRUE(log.Contains("DATA: enum value 9 has no member name"));
}

TEST(Data_JsonText, FloatsInTheEngineFormat) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole numbers get ".0" unless they are written with an exponent, and negative zero keeps its
  // sign. One third needs only eight digits to be told from its neighbouring floats, while the
  // double below needs sixteen. Infinity and NaN have no JSON form and become null.
  const Case cases[] = {{60.0f, "60.0"}, {0.0f, "0.0"}, {-0.0f, "-0.0"}, {-3.0f, "-3.0"}, {0.5f, "0.5"},
                        {0.1f, "0.1"}, {1.0f / 3.0f, "0.33333334"}, {1e-7f, "1e-07"}, {16777216.0f, "16777216.0"},
                        {1e20f, "1e+20"}, {std::numeric_limits<float>::infinity(), "null"},
                        {std::numeric_limits<float>::quiet_NaN(), "null"}};
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  EXPECT_EQ(FormatDouble(1700000000123.0), "1700000000123.0");
  EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.3333333333333333");
}

TEST(Data_JsonText, EveryFloatTextReadsBackToTheSameFloat) {
  // A fixed start value and unsigned arithmetic that wraps give the same sequence on every run, so
  // a failure can be repeated.
  uint32_t bits = 0x9e3779b9u;
  for (int i = 0; i < 20000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    float f;
    // Copying the raw bits reaches floats of every magnitude, including very small ones that a
    // plain numeric range would hardly hit.
    std::memcpy(&f, &bits, sizeof f);
    // Bit patterns for infinity and NaN are written as null, which cannot read back.
    if (!std::isfinite(f)) continue;
    std::string text = FormatFloat(f);
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
  }
}

}  // namespace
}  // namespace engine::data
