/*
 * Converts between UTF-8 bytes and code points. The bit work sits in NextCodepoint and AppendUtf8,
 * which handle one code point each; DecodeUtf8 and EncodeUtf8 loop over them. Both directions
 * replace surrogates and values past 0x10FFFF, so neither passes one on.
 */
#include "engine/text/utf8.h"

namespace engine::text {

// Needs pos < s.size(): the first byte is read without a bounds check.
char32_t NextCodepoint(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) { ++pos; return b0; }
  int extra = 0;
  char32_t cp = 0;
  // The smallest value that needs this many bytes. C0 AF decodes to 0x2F, below 0x80, and is
  // therefore rejected as overlong.
  char32_t minValue = 0;
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; minValue = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; minValue = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; minValue = 0x10000; }
  else { ++pos; return kReplacementChar; }  // stray continuation or invalid lead byte
  for (int i = 1; i <= extra; ++i) {
    if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) {
      pos += i;  // resume at the byte that broke the sequence
      return kReplacementChar;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  if (cp < minValue || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementChar;
  return cp;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  // Each call consumes at least one byte, so the byte count is an upper bound and the string does
  // not grow again.
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) out.push_back(NextCodepoint(utf8, pos));
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // For example 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view codepoints) {
  std::string out;
  out.reserve(codepoints.size());
  for (char32_t cp : codepoints) AppendUtf8(out, cp);
  return out;
}

}  // namespace engine::text
