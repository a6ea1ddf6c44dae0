/*
 * Cuts the source and destination at four positions per axis and draws each non-empty cell of the
 * resulting 3 x 3 grid as its own quad. Borders are first fitted to the source in texels, then
 * converted to plane units and fitted to the destination.
 */
#include "engine/render/nine_slice.h"

#include <algorithm>

namespace engine {

void AppendSliced(DrawList& out, std::shared_ptr<const Texture> texture, Rect source, Vector4 border, Rect dest,
                  float ppu, const Homography& plane, Color color) {
  // Written as a negation so that NaN takes the default too.
  if (!(ppu > 0.0f)) ppu = 100.0f;
  float l = std::max(0.0f, border.x), b = std::max(0.0f, border.y), r = std::max(0.0f, border.z), t = std::max(0.0f, border.w);
  // Borders wider than the sprite itself would overlap: cut them to fit.
  if (l + r > source.width) { float k = source.width / (l + r); l *= k; r *= k; }
  if (b + t > source.height) { float k = source.height / (b + t); b *= k; t *= k; }
  float lu = l / ppu, ru = r / ppu, bu = b / ppu, tu = t / ppu;
  float w = std::abs(dest.width), h = std::abs(dest.height);
  // Only the drawn size shrinks; the texel cuts stay. Two 20-texel borders at 100 ppu need 0.4
  // units; in a width of 0.3, k is 0.75, each becomes 0.15 and the middle column vanishes.
  if (lu + ru > w && lu + ru > 0) { float k = w / (lu + ru); lu *= k; ru *= k; }
  if (bu + tu > h && bu + tu > 0) { float k = h / (bu + tu); bu *= k; tu *= k; }
  const float sx[4] = {source.x, source.x + l, source.xMax() - r, source.xMax()};
  const float sy[4] = {source.y, source.y + b, source.yMax() - t, source.yMax()};
  const float dx[4] = {dest.x, dest.x + lu, dest.x + w - ru, dest.x + w};
  const float dy[4] = {dest.y, dest.y + bu, dest.y + h - tu, dest.y + h};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      Rect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (s.width <= 1e-6f || s.height <= 1e-6f || d.width <= 1e-6f || d.height <= 1e-6f) continue;
      // RectToRect takes texels to plane units, then `plane` takes those to target pixels.
      out.AddQuad(texture, s, plane * Homography::RectToRect(s, d), color);
    }
  }
}

}  // namespace engine
