/*
 * Lays text out in stages: Measure parses the markup and gives each character an advance and a
 * raster size, BreakLines cuts the characters into spans, MeasureLine sizes each span, and
 * PlaceLine emits glyphs, carets and link areas from the top down. Metrics come from the font in
 * pixels and are divided by pixelsPerUnit, so positions and widths are in the caller's units. The
 * preferred-size functions run the same early stages without placing anything, which keeps their
 * results in step with LayoutText.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/rich_text.h"

namespace engine::text {
namespace {

constexpr float kFitSlack = 0.01f;  // rounding room when testing a width or height

// The no-break space U+00A0 is not listed, so it offers no break of its own and counts toward the
// line width.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Hangul syllables are outside these ranges, so Korean text wraps at spaces like Latin text.
bool IsCjk(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// The arrays are indexed by visible character; prefix has one more entry, so the width of any
// range is a single subtraction.
struct Measured {
  StyledText styled;
  std::vector<float> advance;  // per character, in units, kerning to the next included
  std::vector<float> prefix;   // prefix[i] = sum of advance[0..i)
  std::vector<int> px;         // raster size per character
};

int PixelSize(float size, float ppu) { return std::max(1, static_cast<int>(std::lround(size * ppu))); }

Measured Measure(const TextSettings& s, std::string_view text) {
  const bool bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
  const bool italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
  Measured m{ParseRichText(text, {s.fontSize, s.color, bold, italic}, s.richText), {}, {}, {}};
  const size_t n = m.styled.chars.size();
  m.advance.resize(n);
  m.px.resize(n);
  m.prefix.assign(n + 1, 0.0f);
  const float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 1.0f;
  for (size_t i = 0; i < n; ++i) {
    const StyledChar& c = m.styled.chars[i];
    m.px[i] = PixelSize(c.size, ppu);
    float adv = 0.0f;
    // A tab is a fixed four spaces wide, not a jump to a tab stop. A line feed keeps a zero
    // advance of its own.
    if (c.cp == U'\t') adv = s.font->Glyph(U' ', m.px[i]).advance * 4.0f;
    else if (c.cp != U'\n') adv = s.font->Glyph(c.cp, m.px[i], c.bold, c.italic).advance;
    // Kerning widens or narrows the previous character, whose advance was set in the pass before.
    // It is skipped where the raster size changes, as a pair has no common size there.
    if (i > 0 && m.px[i - 1] == m.px[i]) m.advance[i - 1] += s.font->Kerning(m.styled.chars[i - 1].cp, c.cp, m.px[i]) / ppu;
    m.advance[i] = adv / ppu;
  }
  for (size_t i = 0; i < n; ++i) m.prefix[i + 1] = m.prefix[i] + m.advance[i];
  return m;
}

struct Span { int begin, end; float width; };  // [begin, end) of the characters, without the line feed

float SpanWidth(const Measured& m, int begin, int end) {
  while (end > begin && IsSpace(m.styled.chars[end - 1].cp)) --end;
  return m.prefix[end] - m.prefix[begin];
}

bool CanBreakBefore(const std::vector<StyledChar>& c, int i) {
  return (IsSpace(c[i - 1].cp) && !IsSpace(c[i].cp)) || IsCjk(c[i].cp) || IsCjk(c[i - 1].cp);
}

// Returns at least one span, even for empty text, and a final line feed adds an empty last line.
// With wrapping off, only line feeds cut.
std::vector<Span> BreakLines(const Measured& m, bool wrap, float maxWidth) {
  std::vector<Span> lines;
  const auto& c = m.styled.chars;
  const int n = static_cast<int>(c.size());
  int start = 0, lastBreak = -1;
  auto emit = [&](int b, int e) { lines.push_back({b, e, SpanWidth(m, b, e)}); };
  for (int i = 0; i < n; ++i) {
    if (c[i].cp == U'\n') { emit(start, i); start = i + 1; lastBreak = -1; continue; }
    // A line's first character is accepted whatever its width, so a very narrow box does not
    // produce empty lines.
    if (!wrap || i == start) continue;
    if (CanBreakBefore(c, i)) lastBreak = i;
    // Spaces may hang past the edge. With characters 10 wide and maxWidth 30, "aa bb" reaches 40
    // at the first b, cuts before it and yields "aa " with width 20 and "bb".
    if (IsSpace(c[i].cp) || m.prefix[i + 1] - m.prefix[start] <= maxWidth + kFitSlack) continue;
    const int cut = lastBreak > start ? lastBreak : i;  // a word longer than the line breaks inside
    emit(start, cut);
    start = cut;
    lastBreak = -1;
  }
  emit(start, n);
  return lines;
}

struct LineBox { float height, ascender; };

LineBox MeasureLine(const TextSettings& s, const Measured& m, const Span& span) {
  int px = PixelSize(s.fontSize, s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 1.0f);
  // The largest character sets the height of the whole line; an empty line uses the base font
  // size.
  if (span.end > span.begin) px = *std::max_element(m.px.begin() + span.begin, m.px.begin() + span.end);
  const LineMetrics lm = s.font->Line(px);
  const float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 1.0f;
  // Line spacing scales the height but not the ascender, so the extra room falls below the
  // baseline.
  return {lm.lineHeight / ppu * s.lineSpacing, lm.ascender / ppu};
}

float AlignX(TextAnchor a, const Rect& box, float width) {
  // Relies on TextAnchor listing its values row by row: MiddleRight is 5, giving column 2 here and
  // row 1 in AlignTop.
  const int col = static_cast<int>(a) % 3;
  return col == 0 ? box.x : col == 1 ? box.x + (box.width - width) * 0.5f : box.xMax() - width;
}

float AlignTop(TextAnchor a, const Rect& box, float height) {
  const int row = static_cast<int>(a) / 3;
  // Returns the upper edge of the text block, with y up. For a box from 0 to 100 and text 40 high,
  // the rows give 100, 70 and 40.
  return row == 0 ? box.yMax() : row == 1 ? box.yMax() - (box.height - height) * 0.5f : box.y + height;
}

void PlaceLine(const TextSettings& s, const Measured& m, const Span& span, const TextLine& line, float x0, TextLayout& out) {
  const float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 1.0f;
  for (int i = span.begin; i < span.end; ++i) {
    const StyledChar& c = m.styled.chars[i];
    const float pen = x0 + m.prefix[i] - m.prefix[span.begin];
    // Carets and link areas are recorded before the skips below, so spaces get a caret and stay
    // part of a link.
    out.carets[i] = {pen, line.baseline};
    if (c.link >= 0) {
      auto& rects = out.links[c.link].rects;
      const Rect cell{pen, line.top - line.height, m.advance[i], line.height};
      // Neighbouring cells of a link on one line merge into one rectangle; the tolerance absorbs
      // rounding in the prefix sums.
      if (!rects.empty() && rects.back().y == cell.y && std::fabs(rects.back().xMax() - pen) < 1e-3f) rects.back().width += cell.width;
      else rects.push_back(cell);
    }
    if (IsSpace(c.cp)) continue;
    const GlyphMetrics& g = s.font->Glyph(c.cp, m.px[i], c.bold, c.italic);
    if (g.rect.page < 0) continue;
    const float w = g.rect.width / ppu, h = g.rect.height / ppu;
    const float top = line.baseline + g.top / ppu;
    out.glyphs.push_back({{pen + g.left / ppu, top - h, w, h}, g.rect, c.color, c.link});
  }
  // At a wrap this index is also the next line's first character, so placing that line overwrites
  // it. Lines must be placed in order for that.
  out.carets[span.end] = {x0 + m.prefix[span.end] - m.prefix[span.begin], line.baseline};
}

}  // namespace

TextLayout LayoutText(const TextSettings& s, std::string_view text, Rect box) {
  TextLayout out;
  if (!s.font) return out;
  const Measured m = Measure(s, text);
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const std::vector<Span> spans = BreakLines(m, wrap, box.width);
  // A second pass without wrapping finds the natural width, independent of the box.
  for (const Span& sp : BreakLines(m, false, 0.0f)) out.preferredWidth = std::max(out.preferredWidth, sp.width);
  std::vector<LineBox> boxes;
  for (const Span& sp : spans) {
    boxes.push_back(MeasureLine(s, m, sp));
    out.preferredHeight += boxes.back().height;
  }
  size_t kept = spans.size();
  float height = out.preferredHeight;
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    float used = 0.0f;
    // Stops at the first line that does not fit, even if a later one would. Three lines of 20 in a
    // box of 50 keep two, and alignment then uses the kept height of 40.
    for (kept = 0; kept < spans.size() && used + boxes[kept].height <= box.height + kFitSlack; ++kept) used += boxes[kept].height;
    out.truncated = kept < spans.size();
    height = used;
  }
  // Every link gets an entry before placement, because PlaceLine indexes by link number; a link on
  // dropped lines keeps an empty list.
  for (const std::string& id : m.styled.linkIds) out.links.push_back({id, {}});
  out.carets.assign(m.styled.chars.size() + 1, {});
  float top = AlignTop(s.alignment, box, height);
  for (size_t l = 0; l < kept; ++l) {
    const Span& sp = spans[l];
    TextLine line{top, boxes[l].height, sp.width, top - boxes[l].ascender, sp.begin, sp.end - sp.begin};
    PlaceLine(s, m, sp, line, AlignX(s.alignment, box, sp.width), out);
    out.lines.push_back(line);
    top -= boxes[l].height;
  }
  return out;
}

float PreferredWidth(const TextSettings& s, std::string_view text) {
  if (!s.font) return 0.0f;
  const Measured m = Measure(s, text);
  float w = 0.0f;
  for (const Span& sp : BreakLines(m, false, 0.0f)) w = std::max(w, sp.width);
  return w;
}

// Equals preferredHeight from LayoutText for a box of this width, since truncation does not affect
// either.
float PreferredHeight(const TextSettings& s, std::string_view text, float width) {
  if (!s.font) return 0.0f;
  const Measured m = Measure(s, text);
  float h = 0.0f;
  for (const Span& sp : BreakLines(m, s.horizontalOverflow == HorizontalWrapMode::Wrap, width)) h += MeasureLine(s, m, sp).height;
  return h;
}

int FindLink(const TextLayout& layout, Vector2 point) {
  for (size_t i = 0; i < layout.links.size(); ++i)
    for (const Rect& r : layout.links[i].rects)
      if (r.Contains(point)) return static_cast<int>(i);
  return -1;
}

}  // namespace engine::text
