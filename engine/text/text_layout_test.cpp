/*
 * Runs font lookup, text layout and the rich-text parser on short strings and checks the lines,
 * glyphs, carets and links that come back. Layout cases take their box sizes and expected values
 * from PreferredWidth and PreferredHeight under the same settings, so no font metrics are written
 * into the tests. The font is loaded once for the suite and shared through a static pointer, while
 * the parser cases run without a font.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/font_files.h"
#include "engine/text/rich_text.h"

namespace engine::text {
namespace {

class Text_Layout : public testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = Font::FromSystem("NotoSans-Regular"); }
  static void TearDownTestSuite() { font_.reset(); }
  // A fatal failure here makes googletest skip the test body, so the tests can use font_ without
  // checking it again.
  void SetUp() override { ASSERT_TRUE(font_) << "fonts-noto-core missing"; }

  TextSettings Settings(float size = 20.0f) {
    TextSettings s;
    // A raw pointer: the static font_ owns the font until the suite is torn down, so settings must
    // not outlive it.
    s.font = font_.get();
    s.fontSize = size;
    return s;
  }
  static std::shared_ptr<Font> font_;
};
std::shared_ptr<Font> Text_Layout::font_;

TEST_F(Text_Layout, FindsFontsByNameWithCjkAndArabicFallbacks) {
  EXPECT_TRUE(FindSystemFont("NotoSans-Bold"));
  // The face index is part of the result: this name must give face 1 and the next one face 0.
  EXPECT_EQ(FindSystemFont("NotoSansCJKkr-Regular").faceIndex, 1);
  EXPECT_EQ(FindSystemFont("NotoSansJP-Bold").faceIndex, 0);
  EXPECT_FALSE(FindSystemFont("NoSuchFont-Regular"));
  EXPECT_TRUE(Font::FromSystem("NotoSans-Bold")->isBold());
  // Latin from the font itself, Hangul, kana and Arabic presentation forms from fallbacks.
  for (char32_t cp : {U'A', U'\uD55C', U'\u3042', U'\uFEFB'}) EXPECT_TRUE(font_->HasCharacter(cp)) << int(cp);
  EXPECT_GT(font_->Glyph(U'\uD55C', 20).rect.width, 0);
}

TEST_F(Text_Layout, WrapsAtSpacesAndInsideLongWords) {
  TextSettings s = Settings();
  const float word = PreferredWidth(s, "hello");
  // A box of 1.5 words holds one "hello" but not two, so the break falls at the space.
  const TextLayout two = LayoutText(s, "hello hello", {0, 0, word * 1.5f, 500});
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_NEAR(two.lines[0].width, word, 0.01f);  // the trailing space does not count
  // Sixteen letters without a space in a box as wide as "hello" can only be broken inside the
  // word.
  const TextLayout cut = LayoutText(s, "abcdefghijklmnop", {0, 0, word, 500});
  EXPECT_GE(cut.lines.size(), 3u);
  for (const TextLine& l : cut.lines) EXPECT_LE(l.width, word + 0.01f);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(LayoutText(s, "hello hello", {0, 0, word, 500}).lines.size(), 1u);
  // The empty line between the two newlines counts, giving three lines. Overflow is still set
  // here, so the breaks come from the newlines alone.
  EXPECT_EQ(LayoutText(s, "a\n\nb", {0, 0, 100, 500}).lines.size(), 3u);
}

TEST_F(Text_Layout, CjkBreaksBetweenCharacters) {
  TextSettings s = Settings();
  const float one = PreferredWidth(s, "\u3042");
  // Room for 2.5 characters puts two on each line, although the text has no space to break at.
  const TextLayout l = LayoutText(s, "\u3042\u3044\u3046\u3048", {0, 0, one * 2.5f, 500});
  EXPECT_EQ(l.lines.size(), 2u);
}

TEST_F(Text_Layout, AlignsLinesInTheBox) {
  struct Case { TextAnchor a; float wantX; float wantTop; };
  TextSettings s = Settings();
  const float w = PreferredWidth(s, "Hi");
  const float h = PreferredHeight(s, "Hi", 1000);
  // The box spans x -100 to 100 and y -50 to 50 with y pointing up, so UpperLeft expects a top of
  // -50 + 100 = 50, and LowerRight a top one text height above -50.
  const Rect box{-100, -50, 200, 100};
  const Case cases[] = {{TextAnchor::UpperLeft, -100, 50},
                        {TextAnchor::MiddleCenter, -w / 2, h / 2},
                        {TextAnchor::LowerRight, 100 - w, -50 + h}};
  for (const Case& c : cases) {
    s.alignment = c.a;
    const TextLayout l = LayoutText(s, "Hi", box);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_NEAR(l.carets[0].x, c.wantX, 0.01f) << int(c.a);
    EXPECT_NEAR(l.lines[0].top, c.wantTop, 0.01f) << int(c.a);
  }
}

TEST_F(Text_Layout, TruncatesLinesThatDoNotFit) {
  TextSettings s = Settings();
  const float lineH = PreferredHeight(s, "x", 1000);
  // Two whole lines fit into 2.5 line heights; the third is dropped but still counts in
  // preferredHeight below.
  TextLayout l = LayoutText(s, "a\nb\nc", {0, 0, 100, lineH * 2.5f});
  EXPECT_EQ(l.lines.size(), 2u);
  EXPECT_TRUE(l.truncated);
  EXPECT_NEAR(l.preferredHeight, lineH * 3, 0.01f);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(LayoutText(s, "a\nb\nc", {0, 0, 100, lineH * 2.5f}).lines.size(), 3u);
  // Spacing scales the last line too: two lines at spacing 2 need four line heights, not three.
  s.lineSpacing = 2.0f;
  EXPECT_NEAR(PreferredHeight(s, "a\nb", 1000), lineH * 4, 0.01f);
}

TEST_F(Text_Layout, RichTextSetsColourSizeAndLinks) {
  TextSettings s = Settings();
  // The visible text is "abcD go", seven characters but six glyphs, because the space produces
  // none.
  const std::string text = "a<color=#ff0000>b<color=#00ff0080>c</color></color><size=40>D</size> <link=\"home\">go</link>";
  const TextLayout l = LayoutText(s, text, {0, 0, 1000, 200});
  ASSERT_EQ(l.glyphs.size(), 6u);
  EXPECT_EQ(l.glyphs[0].color, Color::White());
  EXPECT_EQ(l.glyphs[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(l.glyphs[2].color, Color::FromBytes(0, 255, 0, 128));
  EXPECT_GT(l.glyphs[3].rect.height, l.glyphs[1].rect.height * 1.5f);
  ASSERT_EQ(l.links.size(), 1u);
  EXPECT_EQ(l.links[0].id, "home");
  const Rect r = l.links[0].rects.at(0);
  EXPECT_EQ(FindLink(l, r.center()), 0);
  EXPECT_EQ(FindLink(l, l.glyphs[0].rect.center()), -1);
  // The big letter makes its line taller than a line of the base size.
  EXPECT_GT(l.lines[0].height, PreferredHeight(s, "a", 1000) * 1.5f);
}

TEST(Text_RichText, UnknownOrBrokenTagsStayLiteral) {
  struct Case { const char* in; const char* visible; };
  // Unknown tags and bad values stay as text, but a stray closing tag of a known kind disappears,
  // and an opening tag needs no closing one.
  const Case cases[] = {{"<u>x</u>", "<u>x</u>"},
                        {"<color=#12>x", "<color=#12>x"},
                        {"<size=-3>x", "<size=-3>x"},
                        {"a < b > c", "a < b > c"},
                        {"</b>x</color>", "x"},
                        {"<b>bold", "bold"}};
  for (const Case& c : cases) {
    std::string got;
    for (const StyledChar& ch : ParseRichText(c.in, {}).chars) got.push_back(static_cast<char>(ch.cp));
    EXPECT_EQ(got, c.visible) << c.in;
  }
  // With the third argument false the tags are not parsed, so all eight characters of the input
  // remain.
  EXPECT_EQ(ParseRichText("<b>x</b>", {}, false).chars.size(), 8u);
  EXPECT_TRUE(ParseRichText("<b>x</b>y", {}).chars[0].bold);
  EXPECT_FALSE(ParseRichText("<b>x</b>y", {}).chars[1].bold);
}

}  // namespace
}  // namespace engine::text
