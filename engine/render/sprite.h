// Sprite: a rectangle of a texture with a pivot and a scale in pixels per unit.
//
// A sprite shares its texture (several sprites may cut one atlas page). The rect
// is in texture pixels from the bottom-left; the pivot is in pixels from the
// rect's bottom-left corner (pivotNormalized in 0..1); pixelsPerUnit (100 by
// default) turns pixels into world units; the border (left, bottom, right, top,
// pixels) marks the edges a sliced renderer keeps unstretched.
//
// Loaded by Resources::Load<Sprite>(path) from a PNG/JPEG (whole texture, centre
// pivot, 100 pixels per unit, with an optional "<name>.sprite.meta.json" beside
// it for pivot, pixels per unit and border) or drawn from a placeholder recipe
// "<name>.sprite.json" (see placeholder_recipe.h); a missing sprite comes back as
// a magenta placeholder with a warning once per path. Immutable once made; share
// freely.
#pragma once

#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class SpriteMeshType { FullRect, Tight };

class Sprite : public Asset {
 public:
  // `pivot` normalised (0.5, 0.5 is the centre). Null with a log line when the
  // texture is missing or the rect leaves it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit = 100.0f, uint32_t extrude = 0,
                                        SpriteMeshType meshType = SpriteMeshType::Tight, Vector4 border = {});

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }  // pixels from the rect's bottom-left
  Vector2 pivotNormalized() const;
  float pixelsPerUnit() const { return ppu_; }
  Vector4 border() const { return border_; }  // x left, y bottom, z right, w top
  SpriteMeshType meshType() const { return meshType_; }
  // Local rectangle in units (the sprite as a SpriteRenderer draws it at scale 1).
  Rect localRect() const;
  Vector2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }

  // A copy sharing the texture, under another name (atlases hand these out).
  std::shared_ptr<Sprite> Clone(std::string name) const;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float ppu_ = 100.0f;
  Vector4 border_;
  SpriteMeshType meshType_ = SpriteMeshType::Tight;
};

}  // namespace engine
