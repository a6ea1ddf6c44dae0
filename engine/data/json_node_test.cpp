/*
 * Checks the generic reader on a mixed document, on missing and mistyped lookups, on the lifetime
 * of child nodes and on malformed text. Each test parses its own literal and reads through chained
 * lookups, as a caller would.
 */
#include "engine/data/json_node.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine::data {
namespace {

TEST(Data_JsonNode, ObjectTestMemberLookupArrayWalkAndText) {
  JsonNode body = JsonNode::Parse(
      R"({"data":"request app is not found","n":5,"big":1700000000123,"f":60.0,"h":0.5,"ok":true,"none":null,)"
      R"("list":[1,"a",{"x":[true]}]})");
  ASSERT_TRUE(body.IsObject());
  EXPECT_TRUE(body.Has("data"));
  EXPECT_FALSE(body.Has("missing"));
  EXPECT_EQ(body["data"].Text(), "request app is not found");
  EXPECT_EQ(body["n"].Text(), "5");
  // Needs more than 32 bits, so a narrower read on the way would show here.
  EXPECT_EQ(body["big"].AsInt(), 1700000000123LL);
  EXPECT_EQ(body["f"].Text(), "60.0");
  EXPECT_EQ(body["h"].Text(), "0.5");
  EXPECT_EQ(body["ok"].Text(), "true");
  EXPECT_TRUE(body["ok"].AsBool());
  EXPECT_EQ(body["none"].Text(), "");
  EXPECT_TRUE(body["none"].IsNull());

  std::vector<JsonNode> list = body["list"].Elements();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].AsInt(), 1);
  EXPECT_EQ(list[1].Text(), "a");
  // An element that is an object comes back as compact JSON of its whole subtree.
  EXPECT_EQ(list[2].Text(), R"({"x":[true]})");
  EXPECT_TRUE(list[2]["x"][0].AsBool());
  EXPECT_EQ(body["list"].Size(), 3u);
}

TEST(Data_JsonNode, MissingAndMistypedReadsGiveDefaults) {
  JsonNode body = JsonNode::Parse(R"({"s":"7","arr":[1]})");
  // The first lookup already fails; the next two run on invalid nodes and must pass that on
  // without touching a null pointer.
  JsonNode missing = body["nope"]["deeper"][3];
  EXPECT_FALSE(missing.IsValid());
  EXPECT_EQ(missing.Text(), "");
  EXPECT_EQ(missing.Size(), 0u);
  EXPECT_TRUE(missing.Elements().empty());
  EXPECT_EQ(body["s"].AsInt(-1), -1);    // a string is not an int
  EXPECT_EQ(body["s"].AsDouble(2.5), 2.5);
  EXPECT_FALSE(body["arr"][1].IsValid());  // past the end
  EXPECT_FALSE(body["arr"]["key"].IsValid());
  EXPECT_FALSE(body[0].IsValid());          // an object has no index
  // A bare number is a valid document. This one is 2^64 - 1, so the default of -1 comes from the
  // range check; the test cannot tell it from a wrapped value, which would be -1 as well.
  EXPECT_EQ(JsonNode::Parse("18446744073709551615").AsInt(-1), -1);  // beyond int64
}

TEST(Data_JsonNode, ChildOutlivesTheNodeItCameFrom) {
  JsonNode child;
  {
    JsonNode body = JsonNode::Parse(R"({"data":{"msg":"kept"}})");
    // After this block the child's share is the one thing keeping the document alive.
    child = body["data"];
  }
  EXPECT_EQ(child["msg"].Text(), "kept");
}

TEST(Data_JsonNode, MalformedTextGivesAnInvalidNodeAndALogLine) {
  // Empty text, text cut short, something that is not JSON, and a second value after a complete
  // one.
  for (const char* text : {"", "{\"data\":", "<html></html>", "{} {}"}) {
    LogCapture log;
    JsonNode n = JsonNode::Parse(text);
    EXPECT_FALSE(n.IsValid()) << text;
    EXPECT_FALSE(n.IsObject()) << text;
    EXPECT_FALSE(n.error().empty()) << text;
    // The node from a failed parse must still be usable for lookups.
    EXPECT_EQ(n["data"].Text(), "") << text;
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "DATA: malformed JSON: ")) << text;
  }
}

}  // namespace
}  // namespace engine::data
