// ContactFilter2D: which colliders a query or an overlap listing keeps.
// A default filter keeps everything, triggers included ("no filter"). The name
// prefix keeps only colliders whose object name starts with it, the way drop
// targets are found ("Guide", "DressBoxCollider").
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

struct ContactFilter2D {
  bool useTriggers = true;       // false: trigger colliders are left out
  bool useLayerMask = false;
  int layerMask = ~0;            // bit n keeps objects on layer n
  bool useDepth = false;         // keep world z within [minDepth, maxDepth]
  float minDepth = -Mathf::Infinity;
  float maxDepth = Mathf::Infinity;
  std::string namePrefix;        // empty keeps every name

  static ContactFilter2D NoFilter() { return {}; }
  ContactFilter2D& SetLayerMask(int mask) { useLayerMask = true; layerMask = mask; return *this; }
  ContactFilter2D& SetDepth(float lo, float hi) { useDepth = true; minDepth = lo; maxDepth = hi; return *this; }
  ContactFilter2D& SetNamePrefix(std::string prefix) { namePrefix = std::move(prefix); return *this; }

  bool Accepts(const Collider2D& c) const;
};

}  // namespace engine
