/*
 * Stores a polygon collider's local paths and turns them into a world shape for queries. The
 * setters mark the paths as given, and Awake fits the sprite only when that mark is missing, so
 * paths must be set before waking to prevent the fit.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/sprite_fit.h"

namespace engine {

// Growing adds empty paths and shrinking drops the last ones; a negative count clears all.
void PolygonCollider2D::SetPathCount(int n) {
  paths_.resize(static_cast<size_t>(std::max(0, n)));
  pathsSet_ = true;
}

PolygonCollider2D::Path PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) {
    LogWarning("PHYSICS: path " + std::to_string(index) + " of \"" + name() + "\" does not exist");
    return {};
  }
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, Path pts) {
  if (index < 0) {
    LogWarning("PHYSICS: negative path index on \"" + name() + "\" ignored");
    return;
  }
  // Any gap is filled with empty paths: index 3 on a single path leaves 1 and 2 empty.
  if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)] = std::move(pts);
  pathsSet_ = true;
}

// Only path 0 changes; further paths, such as holes, stay.
void PolygonCollider2D::SetPoints(Path pts) { SetPath(0, std::move(pts)); }

Shape2D PolygonCollider2D::WorldShape() const {
  std::vector<Path> world;
  world.reserve(paths_.size());
  for (const Path& p : paths_) world.push_back(ToWorld(p));
  return Shape2D::Polygon(std::move(world));
}

void PolygonCollider2D::Awake() {
  if (pathsSet_) return;
  if (auto fit = SpriteLocalRect(*gameObject())) {
    float x0 = fit->xMin(), y0 = fit->yMin(), x1 = fit->xMax(), y1 = fit->yMax();
    paths_ = {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
  }
}

// The circle is centred on the local origin, not on the outline, and reaches the farthest corner:
// about 0.707 for the default square.
void PolygonCollider2D::LocalBound(Vector2& center, float& radius) const {
  center = {};
  float r2 = 0;
  for (const Path& path : paths_)
    for (Vector2 p : path) r2 = std::max(r2, p.SqrMagnitude());
  radius = std::sqrt(r2);
}

}  // namespace engine
