// DrawList: the plain draw commands of one target (the frame or a render
// texture), in the order they are drawn. Every renderer appends to it (sprites,
// lines, trails, meshes, and the UI, text, skeleton and particle parts' renderers);
// the rasterizer (rasterizer.h) turns it into pixels. No pointers into the scene:
// a list can be built, inspected in a test and drawn without any GameObject.
//
// Coordinates: target pixels with a bottom-left origin, pixel (x, y) covering
// [x, x + 1) x [y, y + 1); texture coordinates in texels of the command's texture,
// also bottom-left. Colours are straight-alpha tints that multiply the texture's
// sample; a null texture draws the plain colour. Alpha8 glyph atlases sample as
// white with the glyph's coverage as alpha, so a glyph quad takes its text colour
// as the tint.
//
// Two kinds of command:
//   Quad  a rectangle `source` of the texture placed by `transform` (texel
//         coordinates to target pixels; projective, for perspective cameras, but
//         usually affine). Sprites, sliced pieces, glyphs, particles, UI images.
//   Mesh  indexed triangles of DrawList::vertices (target-pixel positions, texel
//         uvs, per-vertex colours multiplied by `color`), interpolated affinely on
//         screen. Lines, trails, skeleton meshes.
// Each command may carry a clip rectangle (UI masks), a sprite-mask set (an index
// into DrawList::masks, drawn inside or outside it), an effect and a blend mode.
// Owned by the render service for one frame; renderers only append.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// 3x3 projective map (x, y, 1) -> (X, Y, W), row-major m[row * 3 + col]; the point is
// (X / W, Y / W). Affine when the last row is (0, 0, 1).
struct Homography {
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  bool operator==(const Homography&) const = default;

  static Homography Identity() { return {}; }
  static Homography Affine(float a, float b, float c, float d, float e, float f) { return {{a, b, c, d, e, f, 0, 0, 1}}; }
  static Homography Translate(float tx, float ty) { return Affine(1, 0, tx, 0, 1, ty); }
  static Homography Scale(float sx, float sy) { return Affine(sx, 0, 0, 0, sy, 0); }
  // Maps the rectangle `from` onto the rectangle `to` (a negative size flips).
  static Homography RectToRect(const Rect& from, const Rect& to);
  Homography operator*(const Homography& o) const {
    if (!IsAffine() || !o.IsAffine()) return Product(o);
    // The general product's terms with the zero row dropped: the same values.
    Homography r;
    for (int i = 0; i < 2; ++i) {
      r.m[i * 3] = m[i * 3] * o.m[0] + m[i * 3 + 1] * o.m[3];
      r.m[i * 3 + 1] = m[i * 3] * o.m[1] + m[i * 3 + 1] * o.m[4];
      r.m[i * 3 + 2] = m[i * 3] * o.m[2] + m[i * 3 + 1] * o.m[5] + m[i * 3 + 2];
    }
    return r;
  }
  Vector2 Apply(Vector2 p) const;
  float W(Vector2 p) const { return m[6] * p.x + m[7] * p.y + m[8]; }
  bool IsAffine() const { return m[6] == 0.0f && m[7] == 0.0f && m[8] == 1.0f; }
  // False (and identity) when singular.
  bool Inverse(Homography& out) const;

 private:
  Homography Product(const Homography& o) const;  // the projective case
};

struct ClipRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open pixels
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  ClipRect Intersect(const ClipRect& o) const {
    return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
  }
  constexpr bool operator==(const ClipRect&) const = default;
};

enum class BlendMode : uint8_t { Alpha, Additive };

enum class DrawEffect : uint8_t { None, FillColor, AlphaMask, FocusMask };

struct DrawEffectParams {
  DrawEffect kind = DrawEffect::None;
  Color fillColor;                     // FillColor: the colour blended in
  float fillPhase = 0.0f;              //            0 none, 1 all
  // AlphaMask: the sample's alpha is multiplied by the mask's alpha at the pixel's
  // mask uv. FocusMask: the alpha is multiplied by one minus it (a hole).
  std::shared_ptr<const Texture> maskTexture;
  Homography pixelToMaskUv;            // target pixel centre -> mask uv (0..1)
  bool operator==(const DrawEffectParams&) const = default;
};

struct DrawVertex {
  Vector2 position;  // target pixels
  Vector2 uv;        // texels
  Color32 color{255, 255, 255, 255};
};

struct DrawCommand {
  enum class Kind : uint8_t { Quad, Mesh };
  // Not value-initialised (a list appends thousands a frame): the members' own
  // initialisers are the defaults.
  DrawCommand() {}

  Kind kind = Kind::Quad;
  BlendMode blend = BlendMode::Alpha;
  bool hasClip = false;        // draw inside `clip` only
  bool maskOutside = false;    // true: draw where the mask set is absent
  FilterMode filter = FilterMode::Bilinear;
  const Texture* texture = nullptr;        // null: plain colour; kept alive by DrawList::textures
  Rect source;                             // Quad: texels
  Homography transform;                    // Quad: texels -> target pixels
  uint32_t firstVertex = 0, vertexCount = 0;  // Mesh: DrawList::vertices
  uint32_t firstIndex = 0, indexCount = 0;    // Mesh: DrawList::indices (triangles)
  Color color = Color::White();
  int32_t effect = -1;         // DrawList::effects index, -1 none
  ClipRect clip;
  int32_t mask = -1;           // DrawList::masks index, -1 none
  uint32_t order = 0;          // the rank of the renderer that appended it
};

// One shape of a sprite mask: where the texture's alpha is above the cut-off.
struct MaskShape {
  std::shared_ptr<const Texture> texture;
  Rect source;
  Homography transform;        // texels -> target pixels
  float alphaCutoff = 0.2f;
};
// The union of the masks acting on a command.
struct MaskSet {
  std::vector<MaskShape> shapes;
};

// What the render service sets before asking a renderer for its commands; every
// command appended inherits it.
struct DrawState {
  uint32_t order = 0;
  int32_t mask = -1;
  bool maskOutside = false;
  bool hasClip = false;
  ClipRect clip;
  BlendMode blend = BlendMode::Alpha;
  DrawEffectParams effect;
};

class DrawList {
 public:
  int width = 0;
  int height = 0;
  std::vector<DrawCommand> commands;
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<MaskSet> masks;
  // The effects of commands that have one (a command names its entry; the
  // commands of one renderer share it).
  std::vector<DrawEffectParams> effects;
  // What the commands' textures point at, held until the next Reset (each
  // texture usually once).
  std::vector<std::shared_ptr<const Texture>> textures;
  DrawState state;
  // Filled over before any command is drawn (a camera's background): pixels of
  // the target inside `rect` are set to `color` (premultiplied). Each band of
  // the target clears its own rows, on the thread that then draws them.
  struct Clear {
    ClipRect rect;
    uint32_t color = 0;
  };
  std::optional<Clear> clear;

  void Reset(int targetWidth, int targetHeight);
  DrawCommand& AddQuad(const std::shared_ptr<const Texture>& texture, Rect source, const Homography& transform,
                       Color color = Color::White()) {
    return AddQuadOf(Hold(texture), source, transform, color);
  }
  template <class T>
    requires(std::derived_from<T, Texture> && !std::is_const_v<T>)
  DrawCommand& AddQuad(const std::shared_ptr<T>& texture, Rect source, const Homography& transform,
                       Color color = Color::White()) {
    return AddQuadOf(Hold(texture), source, transform, color);
  }
  // A plain-colour rectangle in target pixels.
  DrawCommand& AddRect(Rect pixels, Color color);
  // Triangles; indices are relative to `verts`.
  DrawCommand& AddMesh(const std::shared_ptr<const Texture>& texture, std::span<const DrawVertex> verts,
                       std::span<const uint32_t> tris, Color color = Color::White());
  int32_t AddMaskSet(MaskSet set);
  // The command's effect, null when it has none.
  const DrawEffectParams* Effect(const DrawCommand& c) const {
    return c.effect >= 0 && static_cast<size_t>(c.effect) < effects.size() ? &effects[c.effect] : nullptr;
  }
  // Pixel bounds of a command (clipped to the target and its clip), empty when nothing shows.
  ClipRect Bounds(const DrawCommand& c) const;

 private:
  // Keeps `texture` alive with the list. A small table of the textures held
  // (by address; a texture that shares its entry is simply held again) means a
  // texture used over and over touches its count about once a list.
  template <class T>
  const Texture* Hold(const std::shared_ptr<T>& texture) {
    const Texture* t = texture.get();
    if (!t) return nullptr;
    const Texture*& seen = held_[(reinterpret_cast<uintptr_t>(t) >> 4) % held_.size()];
    if (seen != t) {
      textures.push_back(texture);
      seen = t;
    }
    return t;
  }
  std::array<const Texture*, 64> held_{};  // entries point into `textures`
  DrawCommand& AddQuadOf(const Texture* texture, Rect source, const Homography& transform, Color color);
};

}  // namespace engine
