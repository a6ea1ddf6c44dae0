/*
 * Checks a texture cut and stores its pivot in pixels, from which the normalised pivot and the
 * rectangle in units are derived.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float ppu,
                                       uint32_t, SpriteMeshType meshType, Vector4 border) {
  if (!texture) {
    LogError("RENDER: Sprite::Create without a texture");
    return nullptr;
  }
  // Tolerates float rounding in rects that touch the texture's edge.
  const float eps = 1e-3f;
  if (rect.width <= 0 || rect.height <= 0 || rect.x < -eps || rect.y < -eps ||
      rect.xMax() > texture->width() + eps || rect.yMax() > texture->height() + eps) {
    LogError("RENDER: sprite rect leaves texture \"" + texture->name() + "\"");
    return nullptr;
  }
  // Written as a negation so that NaN is caught as well as zero and negatives.
  if (!(ppu > 0.0f)) {
    LogWarning("RENDER: sprite pixels per unit must be positive; using 100");
    ppu = 100.0f;
  }
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
  s->ppu_ = ppu;
  s->border_ = border;
  s->meshType_ = meshType;
  s->name_ = s->texture_->name();
  return s;
}

Vector2 Sprite::pivotNormalized() const {
  return {rect_.width > 0 ? pivot_.x / rect_.width : 0.5f, rect_.height > 0 ? pivot_.y / rect_.height : 0.5f};
}

// A 200 x 100 rect with a centred pivot (100, 50) at 100 pixels per unit gives {-1, -0.5, 2, 1}:
// the pivot sits at the local origin.
Rect Sprite::localRect() const {
  return {-pivot_.x / ppu_, -pivot_.y / ppu_, rect_.width / ppu_, rect_.height / ppu_};
}

std::shared_ptr<Sprite> Sprite::Clone(std::string name) const {
  auto s = std::make_shared<Sprite>(*this);
  s->name_ = std::move(name);
  return s;
}

}  // namespace engine
