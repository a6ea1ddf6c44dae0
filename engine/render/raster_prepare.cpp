/*
 * Turns draw commands and mask shapes into the Prepared records that the row drawing reads.
 * Prepare settles bounds, mask, tint and effect first, then finishes a mesh itself or passes a
 * quad to PrepareQuad, which inverts the transform and picks the fetch path. PrepareMaskShape
 * wraps its shape in a temporary command and takes the same route. The records keep plain pointers
 * to commands, images and mask textures, so those must outlive the drawing. After a false result
 * the record may be half filled and must not be drawn.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/raster_internal.h"

namespace engine::raster {

namespace {

uint32_t Factor(float v) { return static_cast<uint32_t>(std::lrint(Mathf::Clamp01(v) * 256.0f)); }

bool NearlyInt(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// Texels are premultiplied, so the tint's alpha has to scale the colour factors too: red 1 at
// alpha 0.5 gives tr = 128 and ta = 128.
void PrepareTint(const DrawCommand& c, Prepared& p) {
  Color k = c.color;
  float a = Mathf::Clamp01(k.a);
  p.tr = Factor(k.r * a);
  p.tg = Factor(k.g * a);
  p.tb = Factor(k.b * a);
  p.ta = Factor(a);
  p.tint = !(p.tr == 256 && p.tg == 256 && p.tb == 256 && p.ta == 256);
}

void PrepareEffect(const DrawEffectParams& e, Prepared& p) {
  p.effect = e.kind;
  switch (e.kind) {
    case DrawEffect::FillColor:
      p.fillOpaque = PackPremultiplied(Color{e.fillColor.r, e.fillColor.g, e.fillColor.b, 1.0f});
      p.fillPhase = Factor(e.fillPhase);
      // A phase that rounds to zero would change nothing; dropping the effect keeps the plain path
      // open.
      if (p.fillPhase == 0) p.effect = DrawEffect::None;
      break;
    case DrawEffect::AlphaMask:
    case DrawEffect::FocusMask:
      p.maskTex = e.maskTexture.get();
      p.maskUv = e.pixelToMaskUv;
      // With no usable mask texture a focus mask is dropped and the command draws whole, while an
      // alpha mask stays on and MaskEffect then scales everything to zero.
      if (!p.maskTex || p.maskTex->sampled().empty()) p.effect = e.kind == DrawEffect::FocusMask ? DrawEffect::None : e.kind;
      break;
    case DrawEffect::None: break;
  }
}

bool PrepareQuad(const DrawCommand& c, Prepared& p) {
  if (c.source.width <= 0 || c.source.height <= 0) return false;
  if (!c.transform.Inverse(p.inv)) return false;
  // The inverse is defined up to a factor; make its w positive over the quad, as
  // the span solver assumes.
  Vector2 centre = c.transform.Apply(c.source.center());
  // Negating every element leaves the quotients s / w and t / w as they were.
  if (p.inv.W(centre) < 0)
    for (float& v : p.inv.m) v = -v;
  p.sx0 = c.source.x;
  p.sy0 = c.source.y;
  p.sx1 = c.source.xMax();
  p.sy1 = c.source.yMax();
  if (!c.texture) {
    p.fetch = Fetch::Solid;
    p.solid = PackPremultiplied(c.color);
    // The colour is already in p.solid; a tint pass would apply it twice.
    p.tint = false;
    return PixelA(p.solid) != 0 || c.blend == BlendMode::Additive;
  }
  const Image& img = c.texture->sampled();
  if (img.empty()) return false;
  p.tex = &img;
  // Inclusive range of the texels the source touches: a source from 2.5 to 6 gives 2 to 5.
  // Bilinear taps stay within it instead of picking up neighbouring texels.
  p.clamp = {std::clamp(static_cast<int>(std::floor(p.sx0)), 0, img.width - 1),
             std::clamp(static_cast<int>(std::floor(p.sy0)), 0, img.height - 1),
             std::clamp(static_cast<int>(std::ceil(p.sx1)) - 1, 0, img.width - 1),
             std::clamp(static_cast<int>(std::ceil(p.sy1)) - 1, 0, img.height - 1)};
  const float* m = c.transform.m;
  if (DrawsUnscaled(c)) {
    // Unscaled: snap to whole pixels and copy texels one to one.
    p.fetch = Fetch::Unscaled;
    p.offX = static_cast<int>(std::lround(m[2]));
    p.offY = static_cast<int>(std::lround(m[5]));
    // Rebuilt from the snapped offsets so that it agrees with the copied texels; mask shapes are
    // still sampled through it.
    p.inv = Homography::Translate(static_cast<float>(-p.offX), static_cast<float>(-p.offY));
    // The snapped source rect in pixels is exactly what the rows cover.
    p.bounds = p.bounds.Intersect({p.offX + static_cast<int>(std::lround(p.sx0)), p.offY + static_cast<int>(std::lround(p.sy0)),
                                   p.offX + static_cast<int>(std::lround(p.sx1)), p.offY + static_cast<int>(std::lround(p.sy1))});
    if (p.bounds.empty()) return false;
  } else {
    p.fetch = c.transform.IsAffine() ? Fetch::Affine : Fetch::Projective;
  }
  return true;
}

}  // namespace

// The translation is not tested, so one of 10.4 still counts and PrepareQuad rounds it to 10.
bool DrawsUnscaled(const DrawCommand& c) {
  const float* m = c.transform.m;
  const Rect& s = c.source;
  return c.transform.IsAffine() && std::fabs(m[0] - 1) < 1e-4f && std::fabs(m[4] - 1) < 1e-4f && std::fabs(m[1]) < 1e-6f &&
         std::fabs(m[3]) < 1e-6f && NearlyInt(s.x) && NearlyInt(s.y) && NearlyInt(s.xMax()) && NearlyInt(s.yMax());
}

bool Prepare(const DrawList& list, const DrawCommand& c, Prepared& p) {
  p = {};
  p.cmd = &c;
  p.bounds = list.Bounds(c);
  if (p.bounds.empty()) return false;
  p.blend = c.blend;
  p.bilinear = c.filter != FilterMode::Point;
  p.mask = c.mask >= 0 && c.mask < static_cast<int>(list.masks.size()) ? c.mask : -1;
  p.maskOutside = c.maskOutside;
  if (c.mask >= 0 && p.mask < 0) return false;  // a mask set that does not exist hides the command
  PrepareTint(c, p);
  if (p.ta == 0 && c.blend == BlendMode::Alpha && c.texture) return false;
  if (const DrawEffectParams* e = list.Effect(c)) PrepareEffect(*e, p);
  if (c.kind == DrawCommand::Kind::Mesh) {
    if (c.indexCount < 3) return false;
    p.fetch = Fetch::Mesh;
    p.tint = false;  // folded into the vertex colours
    if (c.texture) {
      const Image& img = c.texture->sampled();
      if (img.empty()) return false;
      p.tex = &img;
      // A mesh has no source rectangle, so taps may reach the whole image.
      p.clamp = {0, 0, img.width - 1, img.height - 1};
    }
    return true;
  }
  return PrepareQuad(c, p);
}

bool PrepareMaskShape(const DrawList& list, const MaskShape& s, Prepared& p) {
  if (!s.texture) return false;
  DrawCommand c;
  c.texture = s.texture.get();
  c.source = s.source;
  c.transform = s.transform;
  if (!Prepare(list, c, p)) return false;
  // The command is a local about to go away, so the pointer to it must not be kept.
  p.cmd = nullptr;
  p.tint = false;
  // The comparison is strictly above: 0.5 gives 127, and alpha 128 passes. The cap of 254 lets
  // fully opaque texels pass even at a cut-off of 1.
  p.cutoff = static_cast<uint8_t>(std::clamp(static_cast<int>(s.alphaCutoff * 255.0f), 0, 254));
  return true;
}

}  // namespace engine::raster
