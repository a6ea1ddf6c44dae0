/*
 * Writes one centred line of text into a texture, blending glyph coverage from the font atlas over
 * the pixels already there. LineWidth measures the line to choose its size and start, and the
 * drawing loop then moves the pen by the same advances and kerning; the two must stay in step or
 * the text drifts off centre.
 */
#include "engine/render/recipe_label.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// A failed lookup is kept too, so a null font is not looked up again.
std::shared_ptr<text::Font> LabelFont() {
  static std::shared_ptr<text::Font> font = [] {
    auto f = text::Font::FromSystem("NotoSans-Bold");
    if (f) f->UseDefaultFallbacks();
    return f;
  }();
  return font;
}

float LineWidth(text::Font& font, const std::u32string& cps, int px) {
  float w = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    w += font.Glyph(cps[i], px).advance;
    if (i + 1 < cps.size()) w += font.Kerning(cps[i], cps[i + 1], px);
  }
  return w;
}

}  // namespace

// Changes pixels through SetPixel only and does not call Apply itself.
void PaintRecipeLabel(Texture2D& tex, const std::string& label, Color color) {
  auto font = LabelFont();
  if (!font) {
    LogWarningOnce("RENDER:label-font", "RENDER: no font for placeholder labels; drawing them without text");
    return;
  }
  std::u32string cps = text::DecodeUtf8(label);
  if (cps.empty()) return;
  // The largest size (at most a quarter of the height) whose line fits 90 % of the width.
  int px = std::max(6, tex.height() / 4);
  while (px > 6 && LineWidth(*font, cps, px) > tex.width() * 0.9f) --px;
  text::LineMetrics lm = font->Line(px);
  // At the minimum size the line may still be too wide. A 120-pixel line on a 100-pixel texture
  // starts at -10, and the bounds check below cuts both ends.
  float pen = (tex.width() - LineWidth(*font, cps, px)) * 0.5f;
  float baseline = (tex.height() - (lm.ascender + lm.descender)) * 0.5f;  // rows from the bottom
  for (size_t i = 0; i < cps.size(); ++i) {
    const text::GlyphMetrics& g = font->Glyph(cps[i], px);
    if (g.rect.page >= 0) {
      const text::AtlasPage& page = font->atlas().pages()[g.rect.page];
      int left = static_cast<int>(std::lround(pen + g.left));
      int bottom = static_cast<int>(std::lround(baseline + g.top)) - g.rect.height;
      for (int y = 0; y < g.rect.height; ++y)
        for (int x = 0; x < g.rect.width; ++x) {
          float cov = page.coverage[static_cast<size_t>(g.rect.y + y) * page.width + g.rect.x + x] / 255.0f;
          if (cov <= 0) continue;
          int tx = left + x, ty = bottom + y;
          if (tx < 0 || ty < 0 || tx >= tex.width() || ty >= tex.height()) continue;
          Color under = tex.GetPixel(tx, ty);
          Color c = Color::Lerp(under, color, cov);
          // Lerp mixes alpha as well, so translucent text would thin an opaque pixel; taking the
          // larger value prevents that.
          c.a = std::max(under.a, cov * color.a);
          tex.SetPixel(tx, ty, c);
        }
    }
    pen += g.advance;
    if (i + 1 < cps.size()) pen += font->Kerning(cps[i], cps[i + 1], px);
  }
}

}  // namespace engine
