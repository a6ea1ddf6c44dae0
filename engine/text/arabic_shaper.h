// Arabic shaping: turns a logical-order string into the presentation forms of
// the Arabic presentation-form blocks, in visual (left-to-right drawing) order,
// so a renderer that knows nothing of joining or bidi draws it as it stands.
//
// Joining, lam-alef ligatures, mirroring and reordering come from FriBidi. Each
// line is shaped on its own: a real line break and the two characters "\n" (a
// backslash and n, which the string tables use for a break that is replaced
// later) both end a line and are kept where they stand. Arabic diacritics are
// dropped; Western digits stay Western and keep their left-to-right order. Text
// with no right-to-left character comes back unchanged. Pure; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine::text {

std::string ShapeArabic(std::string_view logicalUtf8);

// True for the Arabic combining marks that shaping drops (harakat, Quranic marks).
bool IsArabicDiacritic(char32_t cp);

}  // namespace engine::text
