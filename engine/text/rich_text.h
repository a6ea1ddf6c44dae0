// Rich-text markup: splits a UTF-8 string into characters with their style.
//
// Tags: <color=#rrggbb>, <color=#rrggbbaa> (quotes allowed), </color>,
// <size=N> (N in text units), </size>, <b>, </b>, <i>, </i>, <link="id">
// (or <link=id>), </link>. Tags nest; a closing tag pops the innermost open
// one of its kind, and one with nothing open is ignored. Anything else that
// looks like a tag (unknown name, bad value) stays as literal text. Without
// rich text every character is literal. Pure; safe from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::text {

struct StyledChar {
  char32_t cp = 0;
  float size = 0.0f;
  Color color;
  bool bold = false;
  bool italic = false;
  int link = -1;  // index into StyledText::linkIds
};

struct StyledText {
  std::vector<StyledChar> chars;
  std::vector<std::string> linkIds;
};

struct BaseStyle {
  float size = 14.0f;
  Color color = Color::White();
  bool bold = false;
  bool italic = false;
};

StyledText ParseRichText(std::string_view utf8, const BaseStyle& base, bool richText = true);
// "#rgb"-less HTML colours: "#rrggbb" or "#rrggbbaa".
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine::text
