/*
 * Checks the three XML readers against small documents written inline. Each test captures the log,
 * because error lines and the logged asset text are part of what the readers promise. Most outputs
 * start out filled or are read again, which shows whether old content survives a call.
 */
#include "module/localize/xml_manager.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "engine/core/log.h"

namespace Pavix::Module::Localize {
namespace {

// Records the attributes as "name=value" in the order received, so one vector comparison checks
// names, values and order together.
struct Item : IXmlReadableData {
  std::vector<std::string> seen;
  void Initialize(const std::vector<engine::data::XmlAttribute>& attributes) override {
    for (const auto& a : attributes) seen.push_back(a.name + "=" + a.value);
  }
};

// The fixed name "table" is what the expected error lines quote.
engine::TextAsset Asset(const std::string& text) { return engine::TextAsset("table", text); }

TEST(Localize_Xml, StringTableByLocalNameWithTextContent) {
  engine::LogCapture log;
  // One document covers several rules: the comment is no entry, "&amp;" is decoded, the text
  // inside <b> joins its parent's, the prefix "x:" is dropped from the key, and a backslash
  // followed by n stays two characters.
  const std::string text =
      "<?xml version=\"1.0\"?><data xmlns:x=\"urn:x\"><!-- note --><hello>Hi &amp; <b>bye</b></hello>"
      "<x:title>Title</x:title><empty/><two_lines>one\\ntwo</two_lines></data>";
  // The stale entry must be gone afterwards, since the reader replaces the map instead of adding
  // to it.
  std::unordered_map<std::string, std::string> dic{{"stale", "old"}};
  EXPECT_TRUE(XmlManager::ReadXmlToDicString(Asset(text), dic));
  const std::unordered_map<std::string, std::string> expected{
      {"hello", "Hi & bye"}, {"title", "Title"}, {"empty", ""}, {"two_lines", "one\\ntwo"}};
  EXPECT_EQ(dic, expected);
  EXPECT_TRUE(log.Contains(text));  // the whole text is logged
}

TEST(Localize_Xml, RepeatedKeyStopsTheReadingAndKeepsWhatCameBefore) {
  engine::LogCapture log;
  std::unordered_map<std::string, std::string> dic;
  // The third child repeats "a": its value 3 does not overwrite 1, and "c" is never reached.
  EXPECT_FALSE(XmlManager::ReadXmlToDicString(Asset("<data><a>1</a><b>2</b><a>3</a><c>4</c></data>"), dic));
  const std::unordered_map<std::string, std::string> expected{{"a", "1"}, {"b", "2"}};
  EXPECT_EQ(dic, expected);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "LOCALIZE: the XML asset \"table\" repeats the key \"a\""));

  std::unordered_map<std::string, Item> items;
  // The item reader shares the same rule, so the first "k" with n=1 stays.
  EXPECT_FALSE(XmlManager::ReadXmlToDic(Asset("<data><k n=\"1\"/><k n=\"2\"/></data>"), items));
  EXPECT_EQ(items.size(), 1u);
  EXPECT_EQ(items["k"].seen, std::vector<std::string>{"n=1"});
}

TEST(Localize_Xml, MalformedTextOrAnotherRootReadsNothing) {
  engine::LogCapture log;
  std::unordered_map<std::string, std::string> dic{{"stale", "old"}};
  // The missing end tag makes the text malformed. The stale entry still goes, because the map is
  // emptied before parsing.
  EXPECT_FALSE(XmlManager::ReadXmlToDicString(Asset("<data><a>1</a>"), dic));
  EXPECT_TRUE(dic.empty());
  EXPECT_TRUE(log.Contains("DATA: malformed XML"));
  // Well-formed this time, so only the root's name can cause the failure.
  EXPECT_FALSE(XmlManager::ReadXmlToDicString(Asset("<strings><a>1</a></strings>"), dic));
  EXPECT_TRUE(dic.empty());
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "has the root <strings>, not <data>"));
}

TEST(Localize_Xml, GenericReadersBuildItemsFromAttributes) {
  engine::LogCapture log;
  const std::string text = R"(<data><p:one a="1" b="2"/><two c="3"/><three/></data>)";
  std::unordered_map<std::string, Item> dic;
  EXPECT_TRUE(XmlManager::ReadXmlToDic(Asset(text), dic));
  ASSERT_EQ(dic.size(), 3u);
  EXPECT_EQ(dic["p:one"].seen, (std::vector<std::string>{"a=1", "b=2"}));  // qualified names are the keys
  EXPECT_EQ(dic["two"].seen, std::vector<std::string>{"c=3"});
  EXPECT_TRUE(log.Contains(text));

  // The dictionary reader has just logged the text; without clearing, the last check of this test
  // would fail.
  log.Clear();
  // Five items at the start and three at the end show that the list is replaced, not appended to.
  std::vector<Item> list(5);
  EXPECT_TRUE(XmlManager::ReadXmlToList(Asset(text), list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].seen, (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(list[1].seen, std::vector<std::string>{"c=3"});
  EXPECT_TRUE(list[2].seen.empty());
  EXPECT_FALSE(log.Contains(text));  // the list reader does not log the text
}

}  // namespace
}  // namespace Pavix::Module::Localize
