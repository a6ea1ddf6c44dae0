// The local-space rectangle of an object's sprite, which colliders added without
// a size take as their outline. Empty when the object shows no sprite.
#pragma once

#include <optional>

#include "engine/core/game_object.h"

namespace engine {

std::optional<Rect> SpriteLocalRect(const GameObject& go);

}  // namespace engine
