/*
 * Looks up an object's sprite rectangle and gives nothing if the renderer, the sprite or a
 * positive size is missing.
 */
#include "engine/physics/sprite_fit.h"

#include "engine/render/sprite_renderer.h"

namespace engine {

std::optional<Rect> SpriteLocalRect(const GameObject& go) {
  const SpriteRenderer* sr = go.GetComponent<SpriteRenderer>();
  if (!sr || !sr->sprite()) return std::nullopt;
  Rect r = sr->localRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return std::nullopt;
  return r;
}

}  // namespace engine
