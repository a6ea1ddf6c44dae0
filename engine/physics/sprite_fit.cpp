#include "engine/physics/sprite_fit.h"

namespace engine {

std::optional<Rect> SpriteLocalRect(const GameObject& go) {
  (void)go;
  return std::nullopt;
}

}  // namespace engine
