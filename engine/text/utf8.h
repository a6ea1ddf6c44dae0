// UTF-8 decoding and encoding for the text part.
//
// Decoding never fails: a malformed or truncated sequence, an overlong form, a
// surrogate or a value past U+10FFFF becomes U+FFFD and decoding goes on with the
// next byte, so text from outside (language packs, server replies) is always safe
// to lay out. Pure functions; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view codepoints);
void AppendUtf8(std::string& out, char32_t cp);
// Decodes one code point at `pos` and advances `pos` past it (at least one byte).
char32_t NextCodepoint(std::string_view utf8, size_t& pos);

}  // namespace engine::text
