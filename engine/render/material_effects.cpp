/*
 * Picks the blend mode and at most one effect for a draw. Props answers each lookup from the block
 * before the material, using ids that PropertyIds caches. ResolveMaterialState resets the state,
 * then tries focus mask, alpha mask and colour fill in that order, and the first whose properties
 * are present ends the search. Both masks reduce to one homography from target pixels to mask UV.
 */
#include "engine/render/material_effects.h"

#include <string>

namespace engine {

namespace {

// A property looked up in the block first, then in the material.
struct Props {
  const Material* mat;
  const MaterialPropertyBlock* block;
  using K = MaterialPropertyBlock::Kind;
  // The kind is part of the lookup, so a block entry of another kind under the same id does not
  // hide the material's value.
  bool Has(int id, K k) const { return (block && block->Has(id, k)) || (mat && mat->properties().Has(id, k)); }
  // Call only after Has(id, k) returned true: the fallback dereferences `mat` without a null
  // check.
  const MaterialPropertyBlock& From(int id, K k) const {
    return (block && block->Has(id, k)) ? *block : mat->properties();
  }
  float Float(int id, float def) const { return Has(id, K::Float) ? From(id, K::Float).GetFloat(id) : def; }
  Color Col(int id, Color def) const { return Has(id, K::Color) ? From(id, K::Color).GetColor(id) : def; }
  Vector4 Vec(int id, Vector4 def) const { return Has(id, K::Vector) ? From(id, K::Vector).GetVector(id) : def; }
  std::shared_ptr<Texture> Tex(int id) const { return Has(id, K::Texture) ? From(id, K::Texture).GetTexture(id) : nullptr; }
  Matrix4x4 Mat(int id) const { return Has(id, K::Matrix) ? From(id, K::Matrix).GetMatrix(id) : Matrix4x4::Identity(); }
};

struct Ids {
  int fillColor = Shader::PropertyToID("_FillColor");
  int fillPhase = Shader::PropertyToID("_FillPhase");
  int enabled = Shader::PropertyToID("_Enabled");
  int alphaTex = Shader::PropertyToID("_AlphaTex");
  int alphaSt = Shader::PropertyToID("_AlphaTex_ST");
  int worldToMask = Shader::PropertyToID("_WorldToMask");
  int maskPos = Shader::PropertyToID("_MaskPosition");
  int scale = Shader::PropertyToID("_Scale");
  int maskTex = Shader::PropertyToID("_MaskTex");
};
const Ids& PropertyIds() {
  // Built on the first call, so the names are turned into ids once rather than per draw.
  static const Ids ids;
  return ids;
}

// Drops the z row and column: points on the plane have z = 0, and only x, y and w of the result
// are needed.
Homography PlaneRows(const Matrix4x4& m) {
  Homography h;
  const int rows[3] = {0, 1, 3}, cols[3] = {0, 1, 3};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) h.m[i * 3 + j] = m.at(rows[i], cols[j]);
  return h;
}

}  // namespace

void ResolveMaterialState(const Material* material, const MaterialPropertyBlock* block, const RenderView& view,
                          const Matrix4x4& localToWorld, DrawState& state) {
  // Clears what an earlier draw left, since the paths below may return without setting an effect.
  state.effect = {};
  state.blend = BlendMode::Alpha;
  if (material && material->shaderName().find("Additive") != std::string::npos) state.blend = BlendMode::Additive;
  Props p{material, block};
  if (!material && !block) return;
  const Ids& id = PropertyIds();
  using K = MaterialPropertyBlock::Kind;
  DrawEffectParams& e = state.effect;
  if (p.Has(id.maskPos, K::Vector) && p.Has(id.scale, K::Float)) {
    Vector4 pos = p.Vec(id.maskPos, {});
    float scale = p.Float(id.scale, 0.0f);
    auto tex = p.Tex(id.maskTex);
    const float W = static_cast<float>(view.targetWidth), H = static_cast<float>(view.targetHeight);
    e.kind = DrawEffect::FocusMask;
    if (tex && scale > 1e-6f && H > 0) {
      // One factor serves both axes, so the mask is a square of H * scale pixels centred on pos,
      // which is a fraction of the target. With W = 2000, H = 1000, scale 0.5 and pos.x 0.25, k is
      // 0.002: pixel 500 maps to u 0.5 and pixel 750 to u 1.
      float k = 1.0f / (H * scale);
      e.maskTexture = tex;
      e.pixelToMaskUv = Homography::Affine(k, 0, 0.5f - pos.x * W * k, 0, k, 0.5f - pos.y * H * k);
    }
    return;
  }
  if (p.Float(id.enabled, 0.0f) >= 0.5f && p.Has(id.alphaTex, K::Texture) && p.Tex(id.alphaTex)) {
    Vector4 st = p.Vec(id.alphaSt, {1, 1, 0, 0});
    Homography planeToPixels = view.PlaneToPixels(localToWorld), pixelsToPlane;
    // A plane seen edge-on has no inverse; the draw then gets no effect, not even the fill below.
    if (!planeToPixels.Inverse(pixelsToPlane)) return;
    Homography planeToMask = PlaneRows(p.Mat(id.worldToMask) * localToWorld);
    // Mask space is centred on zero, so -0.5..0.5 becomes 0..1 before tiling. With st.x = 2 and
    // st.z = 0.25, x = -0.5 gives u 0.25 and x = 0.5 gives 2.25.
    Homography tile = Homography::Affine(st.x, 0, 0.5f * st.x + st.z, 0, st.y, 0.5f * st.y + st.w);
    e.kind = DrawEffect::AlphaMask;
    e.maskTexture = p.Tex(id.alphaTex);
    // Applied right to left: pixel to plane, plane to mask space, mask space to UV.
    e.pixelToMaskUv = tile * planeToMask * pixelsToPlane;
    return;
  }
  float phase = p.Float(id.fillPhase, 0.0f);
  if (phase > 0.0f && p.Has(id.fillColor, K::Color)) {
    e.kind = DrawEffect::FillColor;
    e.fillColor = p.Col(id.fillColor, Color::White());
    e.fillPhase = phase;
  }
}

}  // namespace engine
