/*
 * Turns markup into a flat list of characters that each carry their full style. ParseRichText
 * scans once: a tag that State::Apply accepts changes the open styles and produces no character,
 * while everything else goes through Push, which stamps the current style on it.
 */
#include "engine/text/rich_text.h"

#include <charconv>

#include "engine/text/utf8.h"

namespace engine::text {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Color, size and link are stacks because closing a tag must restore the outer value. Bold and
// italic need only a depth count. Tags of different kinds may therefore overlap without being
// properly nested.
struct State {
  const BaseStyle& base;
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
  int italic = 0;
  std::vector<int> links;
  StyledText out;

  // Applies a tag body (between '<' and '>'); false when it is not a known tag.
  bool Apply(std::string_view tag) {
    if (tag == "b") { ++bold; return true; }
    if (tag == "/b") { if (bold > 0) --bold; return true; }
    if (tag == "i") { ++italic; return true; }
    if (tag == "/i") { if (italic > 0) --italic; return true; }
    if (tag == "/color") { if (!colors.empty()) colors.pop_back(); return true; }
    if (tag == "/size") { if (!sizes.empty()) sizes.pop_back(); return true; }
    if (tag == "/link") { if (!links.empty()) links.pop_back(); return true; }
    const size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, eq);
    const std::string_view value = Unquote(tag.substr(eq + 1));
    if (name == "color") {
      Color c;
      if (!ParseHexColor(value, c)) return false;
      colors.push_back(c);
      return true;
    }
    if (name == "size") {
      float v = 0.0f;
      auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      // The whole value must be a number, so "12px" is refused. The negated comparison also
      // refuses NaN.
      if (ec != std::errc() || ptr != value.data() + value.size() || !(v > 0.0f)) return false;
      sizes.push_back(v);
      return true;
    }
    if (name == "link") {
      // The index is taken before the id is appended, so it points at the new entry. Two links
      // with the same id stay separate entries.
      links.push_back(static_cast<int>(out.linkIds.size()));
      out.linkIds.emplace_back(value);
      return true;
    }
    return false;
  }

  void Push(char32_t cp) {
    StyledChar c;
    c.cp = cp;
    c.size = sizes.empty() ? base.size : sizes.back();
    c.color = colors.empty() ? base.color : colors.back();
    // Markup can add bold or italic to the base style but cannot remove it.
    c.bold = base.bold || bold > 0;
    c.italic = base.italic || italic > 0;
    c.link = links.empty() ? -1 : links.back();
    out.chars.push_back(c);
  }
};

}  // namespace

bool ParseHexColor(std::string_view text, Color& out) {
  if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return false;
  int bytes[4] = {0, 0, 0, 255};
  // Each pass reads the two digits after position i. "#ff8000" gives 255, 128, 0 and leaves alpha
  // at its preset 255; nine characters fill all four bytes.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = hi * 16 + lo;
  }
  out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

StyledText ParseRichText(std::string_view utf8, const BaseStyle& base, bool richText) {
  State st{base, {}, {}, 0, 0, {}, {}};
  st.out.chars.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    if (richText && utf8[pos] == '<') {
      const size_t close = utf8.find('>', pos + 1);
      const size_t nextOpen = utf8.find('<', pos + 1);
      // Another '<' before the '>' means this one opens no tag: in "a < b <b>c</b>" the first '<'
      // stays literal and <b> still works. A refused tag also falls through, printing its '<' and
      // then the rest as ordinary characters.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
          st.Apply(utf8.substr(pos + 1, close - pos - 1))) {
        pos = close + 1;
        continue;
      }
    }
    st.Push(NextCodepoint(utf8, pos));
  }
  return std::move(st.out);
}

}  // namespace engine::text
