// Font: one typeface (FreeType face) with its fallback faces and its glyph atlas.
//
// Fonts are assets, loaded by name through the resources ("NotoSans-Bold"): a
// font file in the resource folder wins, else the installed system font of that
// name (see font_files.h). Every font falls back to the Noto CJK and Arabic faces
// of its weight for characters it lacks, so mixed English, Korean, Japanese and
// Arabic lines draw from one atlas. Glyphs are rasterised on first use at an
// integer pixel size and kept; bold and italic asked of a face that lacks them
// are synthesised (outline emboldening, a slant). Metrics are in pixels at the
// size asked. A character no face has draws as the primary face's missing-glyph
// box. Shared by every text that uses it; main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/text/glyph_atlas.h"

namespace engine::text {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct GlyphMetrics {
  AtlasRect rect;        // page -1 for glyphs with no pixels (spaces)
  float left = 0.0f;     // pen to the bitmap's left edge
  float top = 0.0f;      // baseline to the bitmap's top edge (up is positive)
  float advance = 0.0f;  // pen movement
};

struct LineMetrics {
  float ascender = 0.0f;    // above the baseline, positive
  float descender = 0.0f;   // below the baseline, negative
  float lineHeight = 0.0f;  // baseline to baseline
};

class Font : public engine::Asset {
 public:
  // Opens a font file; null and a "TEXT:" log line when it cannot be read.
  static std::shared_ptr<Font> FromFile(const std::string& path, std::string name, int faceIndex = 0);
  // An installed system font by name; null and a log line when there is none.
  static std::shared_ptr<Font> FromSystem(std::string_view name);
  ~Font() override;

  bool isBold() const;
  bool isItalic() const;
  // Faces tried in order for characters this one lacks (opened on first need).
  void AddFallback(const std::string& path, int faceIndex = 0);
  void UseDefaultFallbacks();

  const GlyphMetrics& Glyph(char32_t cp, int pixelSize, bool bold = false, bool italic = false);
  float Kerning(char32_t left, char32_t right, int pixelSize);
  LineMetrics Line(int pixelSize);
  bool HasCharacter(char32_t cp);

  const GlyphAtlas& atlas() const;
  // Counts every change of the atlas (a new glyph on any page).
  uint64_t atlasVersion() const;

 private:
  struct Impl;
  Font();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::text
