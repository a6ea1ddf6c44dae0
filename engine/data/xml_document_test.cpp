/*
 * These tests feed literal XML to XmlDocument::Parse and read it back through the element views.
 * They cover order, names, entities, duplicate keys, each kind of refused input with its log line,
 * and the lifetime of an element beyond its document.
 */
#include "engine/data/xml_document.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"

namespace engine::data {
namespace {

TEST(Data_Xml, StringTableChildrenInDocumentOrder) {
  XmlDocument doc = XmlDocument::Parse(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- table -->\n<data>\n"
      "  <confirm>확인</confirm>\n"
      "  <!-- skipped -->\n"
      "  <notice>Line one\\nLine two &amp; &lt;more&gt; &#x263A;</notice>\n"
      "  <x:terms xmlns:x=\"urn:t\">See <![CDATA[<b>{0}</b>]]> and <i>{1}</i>.</x:terms>\n"
      "  <empty/>\n"
      "</data>\n");
  ASSERT_TRUE(doc.ok()) << doc.error();
  XmlElement root = doc.Root();
  EXPECT_EQ(root.Name(), "data");
  std::vector<XmlElement> children = root.Children();
  // Four, because neither the comment nor the line breaks between the elements count as children.
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0].LocalName(), "confirm");
  EXPECT_EQ(children[0].Text(), "확인");
  EXPECT_EQ(children[1].Text(), "Line one\\nLine two & <more> \u263A");  // the reader keeps "\n" as two characters
  EXPECT_EQ(children[2].Name(), "x:terms");
  EXPECT_EQ(children[2].LocalName(), "terms");
  // Markup inside CDATA is plain text and stays, while the <i> tags are real elements, so only
  // their content remains.
  EXPECT_EQ(children[2].Text(), "See <b>{0}</b> and {1}.");
  EXPECT_EQ(children[3].LocalName(), "empty");
  EXPECT_EQ(children[3].Text(), "");
  EXPECT_TRUE(children[3].Children().empty());
}

TEST(Data_Xml, AttributesInDocumentOrderAndByName) {
  XmlDocument doc = XmlDocument::Parse(R"(<data><item id="7" name="a &quot;b&quot;" z=""/></data>)");
  // at() throws when there is no child, so a failed parse ends the test here instead of reading
  // past an empty vector.
  XmlElement item = doc.Root().Children().at(0);
  std::vector<XmlAttribute> attrs = item.Attributes();
  ASSERT_EQ(attrs.size(), 3u);
  EXPECT_EQ(attrs[0].name, "id");
  EXPECT_EQ(attrs[1].value, "a \"b\"");
  EXPECT_EQ(attrs[2].name, "z");
  EXPECT_EQ(item.Attribute("id"), "7");
  EXPECT_EQ(item.Attribute("missing", "def"), "def");
}

TEST(Data_Xml, DuplicateKeysReachTheReaderSoATableCanRefuseThem) {
  XmlDocument doc = XmlDocument::Parse("<data><a>1</a><b>2</b><a>3</a></data>");
  std::map<std::string, std::string> table;
  std::string duplicate;
  // emplace leaves an existing key alone and reports false, so the third element is noted as the
  // duplicate and "a" keeps its first value, "1".
  for (const XmlElement& e : doc.Root().Children())
    if (!table.emplace(e.LocalName(), e.Text()).second && duplicate.empty()) duplicate = e.LocalName();
  EXPECT_EQ(duplicate, "a");
  EXPECT_EQ(table["a"], "1");
}

TEST(Data_Xml, MalformedTextGivesAnEmptyDocumentAndALogLine) {
  // The first two have no element at all and the next two have unmatched tags. The last parses as
  // a fragment and is refused only by the count of roots.
  const char* cases[] = {"", "plain text", "<data>", "<data></other>", "<a/><b/>"};
  for (const char* text : cases) {
    // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the check
    // below.
    LogCapture log;
    XmlDocument doc = XmlDocument::Parse(text);
    EXPECT_FALSE(doc.ok()) << text;
    EXPECT_FALSE(doc.Root()) << text;
    EXPECT_TRUE(doc.Root().Children().empty()) << text;
    EXPECT_EQ(doc.Root().Text(), "") << text;
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "DATA: malformed XML at offset ")) << text;
  }
}

TEST(Data_Xml, ElementsOutliveTheDocumentAndDeepNestingIsSafe) {
  XmlElement kept;
  {
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<n>";
    deep += "x";
    for (int i = 0; i < 20000; ++i) deep += "</n>";
    XmlDocument doc = XmlDocument::Parse("<data>" + deep + "</data>");
    ASSERT_TRUE(doc.ok());
    // The view takes its own share of the tree. When `doc` goes at the closing brace, that share
    // alone keeps the nodes alive for the Text() call, which then walks down 20000 levels to reach
    // "x".
    kept = doc.Root();
  }
  EXPECT_EQ(kept.Text(), "x");
}

}  // namespace
}  // namespace engine::data
