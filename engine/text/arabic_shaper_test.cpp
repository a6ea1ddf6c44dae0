// Expected strings are the presentation forms of the Unicode Arabic
// Presentation Forms-B block, written out letter by letter from the Unicode
// tables (isolated, final, initial, medial), in visual order.
#include "engine/text/arabic_shaper.h"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

struct ShapeCase {
  const char* what;
  const char* logical;
  const char* visual;
};

const ShapeCase kCases[] = {
    {"seen initial, lam-alef final, meem isolated", "\u0633\u0644\u0627\u0645", "\uFEE1\uFEFC\uFEB3"},
    {"meem reh hah beh alef", "\u0645\u0631\u062D\u0628\u0627", "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    {"diacritics dropped", "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627", "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    {"lam-alef isolated", "\u0644\u0627", "\uFEFB"},
    {"lam-alef with hamza isolated", "\u0644\u0623", "\uFEF7"},
    {"non-joining dal splits the word", "\u0645\u062F\u0631\u0633\u0629", "\uFE94\uFEB3\uFEAD\uFEAA\uFEE3"},
    {"kaf teh alef beh", "\u0643\u062A\u0627\u0628", "\uFE8F\uFE8E\uFE98\uFEDB"},
    {"lam-alef inside a word", "\u0645\u0644\u0627\u0628\u0633", "\uFEB2\uFE91\uFEFC\uFEE3"},
    {"Western digits kept after a word", "\u0639\u062F\u062F 123", "123 \uFEA9\uFEAA\uFECB"},
    {"number between two words", "\u0644\u062F\u064A\u0643 25 \u0642\u0644\u0628",
     "\uFE90\uFEE0\uFED7 25 \uFEDA\uFEF3\uFEAA\uFEDF"},
    {"brackets mirrored", "(\u0633\u0644\u0627\u0645)", "(\uFEE1\uFEFC\uFEB3)"},
    {"Latin line stays left to right", "Level 5 \u0645\u0633\u062A\u0648\u0649",
     "Level 5 \uFEEF\uFEEE\uFE98\uFEB4\uFEE3"},
    {"each line on its own", "\u0633\u0644\u0627\u0645\n\u0645\u0631\u062D\u0628\u0627",
     "\uFEE1\uFEFC\uFEB3\n\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    {"escaped break kept in place", "\u0633\u0644\u0627\u0645\\n\u0645\u0631\u062D\u0628\u0627",
     "\uFEE1\uFEFC\uFEB3\\n\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    {"plain English unchanged", "Hello, world!", "Hello, world!"},
    {"empty", "", ""},
};

TEST(Text_ArabicShaper, MatchesPresentationFormTable) {
  for (const ShapeCase& c : kCases) EXPECT_EQ(ShapeArabic(c.logical), c.visual) << c.what;
}

TEST(Text_ArabicShaper, ShapedTextHasNoJoiningLettersLeft) {
  // The renderer draws the result as it stands: no base Arabic letter may remain.
  const std::string out = ShapeArabic("\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645");
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(out[i]);
    EXPECT_FALSE(b0 == 0xD8 || b0 == 0xD9) << "byte " << i;  // U+0600..U+067F lead bytes
  }
}

}  // namespace
}  // namespace engine::text
