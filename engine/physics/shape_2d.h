// Shape2D: a collider's outline in world space, and the pure geometry on it.
//
// A shape is a circle or a set of closed polygon paths (a box is one path of four
// corners). Paths are read with the even-odd rule, so a path inside another is a
// hole. Every test counts touching as overlapping: a point on an edge is inside,
// two shapes that share only an edge or a corner overlap. Nothing here knows about
// components or the frame; the colliders build shapes from their Transform and the
// physics world runs the tests.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// Axis-aligned box in the x-y plane.
struct Aabb2D {
  Vector2 min{Mathf::Infinity, Mathf::Infinity};
  Vector2 max{-Mathf::Infinity, -Mathf::Infinity};
  bool IsEmpty() const { return min.x > max.x || min.y > max.y; }
  void Add(Vector2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  // Edges included.
  bool Overlaps(const Aabb2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct Shape2D {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vector2 center;                             // circles
  float radius = 0.0f;                        // circles
  std::vector<std::vector<Vector2>> paths;    // polygons: closed, any winding

  static Shape2D Circle(Vector2 c, float r);
  static Shape2D Polygon(std::vector<std::vector<Vector2>> paths);
  Aabb2D Bounds() const;
  bool IsEmpty() const;
};

// Distance under which two features count as touching (world units).
inline constexpr float kTouchEpsilon = 1e-5f;

bool ShapeContainsPoint(const Shape2D& s, Vector2 p);
bool ShapesOverlap(const Shape2D& a, const Shape2D& b);

// A ray from `origin` along the unit `dir`, up to `maxDistance`. Returns the
// distance to the first point of the shape (0 when the origin is inside) and the
// surface normal there.
bool RayShape(const Shape2D& s, Vector2 origin, Vector2 dir, float maxDistance, float& distance, Vector2& normal);

// Smallest push that separates `a` from `b` (move `a` by it), treating each shape
// as convex (a concave polygon by its convex hull). False when they do not overlap.
bool SeparatingPush(const Shape2D& a, const Shape2D& b, Vector2& push);

// Convex hull of a point set, counter-clockwise.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);

}  // namespace engine
