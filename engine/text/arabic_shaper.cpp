/*
 * Turns logical-order UTF-8 into Arabic presentation forms in drawing order. ShapeArabic decodes
 * the text and cuts it at breaks, ShapeLine runs the FriBidi steps on one piece at a time, and the
 * results are joined with the same breaks and encoded again. No state is kept between calls.
 */
#include "engine/text/arabic_shaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/utf8.h"

namespace engine::text {
namespace {

bool HasRightToLeft(std::u32string_view line) {
  for (char32_t c : line) {
    FriBidiCharType t = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    if (FRIBIDI_IS_RTL(t)) return true;
  }
  return false;
}

// Shapes one line (no breaks inside) and returns it in visual order.
std::u32string ShapeLine(std::u32string_view logical) {
  std::vector<FriBidiChar> str;
  str.reserve(logical.size());
  for (char32_t c : logical)
    if (!IsArabicDiacritic(c)) str.push_back(static_cast<FriBidiChar>(c));
  if (str.empty() || !HasRightToLeft(logical)) return std::u32string(str.begin(), str.end());

  // The FriBidi arrays run parallel to str, one entry per character left after the marks are
  // dropped.
  const auto len = static_cast<FriBidiStrIndex>(str.size());
  std::vector<FriBidiCharType> types(str.size());
  std::vector<FriBidiBracketType> brackets(str.size());
  std::vector<FriBidiLevel> levels(str.size());
  std::vector<FriBidiArabicProp> joining(str.size());
  fribidi_get_bidi_types(str.data(), len, types.data());
  fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
  // Weak right-to-left: a line that opens with a Latin word stays left-to-right.
  FriBidiParType direction = FRIBIDI_PAR_WRTL;
  // Zero means failure; the line then comes back unshaped, in logical order.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction, levels.data()) == 0)
    return std::u32string(str.begin(), str.end());
  fribidi_get_joining_types(str.data(), len, joining.data());
  fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  // Swaps letters for their joined forms in place. It must run before the reordering, since
  // joining depends on neighbours in logical order.
  fribidi_shape(flags, levels.data(), len, joining.data(), str.data());
  if (fribidi_reorder_line(flags, types.data(), len, 0, direction, levels.data(), str.data(), nullptr) == 0)
    return std::u32string(str.begin(), str.end());

  // A lam-alef ligature leaves a filler where its second letter was.
  std::u32string out;
  // Lam and alef, two entries, become one ligature and one filler, so the result can be shorter
  // than str.
  out.reserve(str.size());
  for (FriBidiChar c : str)
    if (c != FRIBIDI_CHAR_FILL) out.push_back(static_cast<char32_t>(c));
  return out;
}

}  // namespace

// The gaps in the ranges are deliberate: U+06DD, U+06DE, U+06E5, U+06E6 and U+06E9 are not
// combining marks.
bool IsArabicDiacritic(char32_t c) {
  return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
         (c >= 0x06EA && c <= 0x06ED);
}

std::string ShapeArabic(std::string_view logicalUtf8) {
  const std::u32string text = DecodeUtf8(logicalUtf8);
  std::u32string out;
  out.reserve(text.size());
  size_t start = 0;
  // Runs one step past the end so that the last line, which has no break after it, is shaped too.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const bool realBreak = !end && text[i] == U'\n';
    const bool escapedBreak = !end && text[i] == U'\\' && i + 1 < text.size() && text[i + 1] == U'n';
    if (!end && !realBreak && !escapedBreak) continue;
    // The break stays out of the piece, so reordering cannot move it.
    out += ShapeLine(std::u32string_view(text).substr(start, i - start));
    if (realBreak) out += U'\n';
    // The extra step skips the "n". With the backslash at index 4, i becomes 5 and the next line
    // starts at 6.
    if (escapedBreak) { out += U"\\n"; ++i; }
    start = i + 1;
  }
  return EncodeUtf8(out);
}

}  // namespace engine::text
