// PolygonCollider2D: one or more closed paths in local space (moved by `offset`).
// Paths follow the even-odd rule: a path inside another is a hole. Without paths
// from scene data it takes the outline of the object's sprite when it wakes, or a
// unit square when the object has none.
#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  using Path = std::vector<Vector2>;

  int pathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int n);
  Path GetPath(int index) const;   // empty for an index out of range (logged)
  void SetPath(int index, Path points);
  // Path 0, as a single-path polygon is usually written.
  Path points() const { return paths_.empty() ? Path{} : paths_[0]; }
  void SetPoints(Path pts);
  std::vector<Path> paths() const { return paths_; }
  void SetPaths(std::vector<Path> p) { paths_ = std::move(p); pathsSet_ = true; }

  Shape2D WorldShape() const override;
  void Awake() override;

 protected:
  void LocalBound(Vector2& center, float& radius) const override;

 private:
  std::vector<Path> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
  bool pathsSet_ = false;
};

}  // namespace engine
