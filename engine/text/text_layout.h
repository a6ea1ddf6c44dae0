// Text layout: places the glyphs of a (rich) text in a box.
//
// Units are the caller's (canvas units for UI, world units for world text); the
// box uses y up, like a UI rectangle. Glyphs are rasterised at the font size
// times `pixelsPerUnit` so text stays sharp under a scaled canvas. Lines break at
// line feeds and, when wrapping, at spaces, around CJK characters, or inside a
// word too long for a line. Trailing spaces of a line do not count for its
// width. Vertical truncation drops the lines that do not fit whole. The layout
// is a value: it holds atlas coordinates of the font it was made with, and is
// valid while that font lives. Main thread only (fonts rasterise lazily).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font.h"

namespace engine::text {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  Font* font = nullptr;
  float fontSize = 14.0f;
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float pixelsPerUnit = 1.0f;  // raster pixels per text unit
};

struct PlacedGlyph {
  Rect rect;          // in the box's space
  AtlasRect source;   // pixels of the font's atlas
  Color color;
  int link = -1;
};

struct TextLine {
  float top = 0.0f, height = 0.0f, width = 0.0f, baseline = 0.0f;
  int firstChar = 0, charCount = 0;  // into the visible characters (tags removed)
};

struct TextLink {
  std::string id;
  std::vector<Rect> rects;  // one per line the link spans
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  std::vector<TextLink> links;
  // Pen position before each visible character and after the last one (caret spots);
  // characters of dropped lines have none.
  std::vector<Vector2> carets;
  float preferredWidth = 0.0f;   // widest line with wrapping off
  float preferredHeight = 0.0f;  // every line as wrapped at the box width
  bool truncated = false;        // lines were dropped
};

TextLayout LayoutText(const TextSettings& settings, std::string_view text, Rect box);
float PreferredWidth(const TextSettings& settings, std::string_view text);
float PreferredHeight(const TextSettings& settings, std::string_view text, float width);
// Index of the link whose area holds `point` (box space), or -1.
int FindLink(const TextLayout& layout, Vector2 point);

}  // namespace engine::text
