/*
 * Checks one collider against the filter's conditions in turn: trigger, layer, world depth and
 * name prefix. The first that fails rejects it, and a depth limit itself still passes.
 */
#include "engine/physics/contact_filter_2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

namespace engine {

bool ContactFilter2D::Accepts(const Collider2D& c) const {
  if (!useTriggers && c.isTrigger()) return false;
  GameObject* go = c.gameObject();
  if (useLayerMask && (layerMask & (1 << go->layer())) == 0) return false;
  if (useDepth) {
    float z = go->transform()->position().z;
    if (z < minDepth || z > maxDepth) return false;
  }
  return namePrefix.empty() || go->name().starts_with(namePrefix);
}

}  // namespace engine
