/*
 * Taps real link positions in the test scene and follows the address through two recorders: the
 * native plugin's calls and the URL opener's records. Tap points are computed from the text's own
 * layout, so they follow the text when its wording or size changes. The scene's text holds three
 * links, in order an https address, an http address and a script address, and the tests pick them
 * by index.
 */
#include "module/services/tmpro_hyper_link.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/device/url_opener.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "module/services/services_test_support.h"

namespace {

using services_testing::CountOf;
using services_testing::PluginCalls;

class Services_HyperLink : public ::testing::Test {
 protected:
  Services_HyperLink() : h(services_testing::Config({}, QV_TEST_DATA_DIR "/testdata/assets")) {}
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Services_Demo"));
    h.Step(2);
    go = h.Find("Canvas/Links");
    ASSERT_TRUE(go);
    text = go->GetComponent<engine::ui::Text>();
    link = go->GetComponent<TMProHyperLink>();
    ASSERT_TRUE(text && link);
  }
  // The screen point at the middle of link `i`'s first line.
  engine::Vector2 LinkPoint(size_t i) {
    const auto& links = text->layout().links;
    // EXPECT is used because ASSERT needs a function returning void. With a bad index, the at()
    // below throws instead of reading past the end.
    EXPECT_LT(i, links.size());
    engine::Vector2 screen;
    auto* rt = go->GetComponent<engine::ui::RectTransform>();
    // Link rectangles are in the text's local space; the canvas converts their centre to the
    // screen pixels that Tap takes.
    EXPECT_TRUE(text->canvas()->LocalToScreen(*rt, links.at(i).rects.at(0).center(), screen));
    return screen;
  }
  std::vector<engine::UrlOpener::Record> Opened() { return h.engine().Get<engine::UrlOpener>().records(); }

  engine::Harness h;
  // Borrowed from the loaded scene, which owns them; SetUp fills them in before a test body runs.
  engine::GameObject* go = nullptr;
  engine::ui::Text* text = nullptr;
  TMProHyperLink* link = nullptr;
};

TEST_F(Services_HyperLink, AClickOnALinkOpensItsAddressInTheWebView) {
  ASSERT_EQ(text->layout().links.size(), 3u);
  h.Tap(LinkPoint(0));
  h.Tap(LinkPoint(1));
  const auto calls = PluginCalls();
  // CountOf matches prefixes, so the closing bracket is needed to pin the whole address: without
  // it, a longer address starting the same way would count too.
  EXPECT_EQ(CountOf(calls, "Util.openWebView(https://example.com/terms)"), 1);
  EXPECT_EQ(CountOf(calls, "Util.openWebView(http://example.com/privacy)"), 1);
  const auto opened = Opened();
  ASSERT_EQ(opened.size(), 2u) << "the plugin stand-in hands the address to the opener";
  EXPECT_EQ(opened[0].url, "https://example.com/terms");
  EXPECT_TRUE(opened[0].accepted);
}

TEST_F(Services_HyperLink, AMissOrAScriptLinkOpensNothing) {
  // The first glyph ("R" of "Read") is text, not a link.
  const auto& glyph = text->layout().glyphs.at(0);
  // Guards the test itself: were the first glyph part of a link, the tap below would no longer be
  // a miss.
  ASSERT_EQ(glyph.link, -1);
  engine::Vector2 screen;
  ASSERT_TRUE(text->canvas()->LocalToScreen(*go->GetComponent<engine::ui::RectTransform>(), glyph.rect.center(), screen));
  h.Tap(screen);
  h.Tap({5, 5});  // off the text altogether
  // Without an argument, the prefix matches an openWebView call for whatever address.
  EXPECT_EQ(CountOf(PluginCalls(), "Util.openWebView"), 0);

  h.Tap(LinkPoint(2));
  EXPECT_EQ(CountOf(PluginCalls(), "Util.openWebView"), 0) << "never handed to the web view";
  EXPECT_TRUE(Opened().empty());
  // The log line shows that the tap did hit the link and was refused; the empty records alone
  // could also mean a miss.
  EXPECT_TRUE(h.log().Contains("SERVICES: link refused (only http and https open): \"javascript:alert(1)\""));
}

TEST_F(Services_HyperLink, SetMessageLaysTheLinksOutAtOnce) {
  link->SetMessage("<link=\"https://example.com/a\">only</link>");
  // No frame between: the layout is current.
  ASSERT_EQ(text->layout().links.size(), 1u);
  // Both the tap point and the lookup rely on the new layout; with the old one, three links would
  // still be listed.
  EXPECT_EQ(link->LinkAt(LinkPoint(0)), "https://example.com/a");
  h.Tap(LinkPoint(0));
  EXPECT_EQ(CountOf(PluginCalls(), "Util.openWebView(https://example.com/a)"), 1);
}

}  // namespace
