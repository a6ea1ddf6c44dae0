/*
 * Works out containment, overlap, ray hits and separating pushes for circles and multi-path
 * polygons. Nothing is kept between calls. Contact tests allow a small tolerance, so shapes that
 * only share an edge still touch. Overlap and ray tests use the real paths with their holes, while
 * a push that involves a polygon is measured on its convex hull.
 */
#include "engine/physics/shape_2d.h"

#include <algorithm>

namespace engine {
namespace {

// Positive when b points counter-clockwise from a, zero when they are parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len = Vector2::Dot(ab, ab);
  // Clamping keeps the nearest point on the segment: for p = (3, 4) and a segment from (0, 0) to
  // (2, 0), t = 1.5 becomes 1. A zero-length segment counts as the point a.
  float t = len > 0.0f ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len) : 0.0f;
  Vector2 d = p - (a + ab * t);
  return Vector2::Dot(d, d);
}

// Calls fn(a, b) for every edge of every path; stops early when fn returns true.
template <class F>
bool AnyEdge(const std::vector<std::vector<Vector2>>& paths, F&& fn) {
  for (const auto& path : paths) {
    const size_t n = path.size();
    if (n == 0) continue;
    // A lone point is passed on as a zero-length edge, so it can still be touched.
    if (n == 1) {
      if (fn(path[0], path[0])) return true;
      continue;
    }
    for (size_t i = 0; i < n; ++i)
      if (fn(path[i], path[(i + 1) % n])) return true;
  }
  return false;
}

bool OnAnyEdge(const std::vector<std::vector<Vector2>>& paths, Vector2 p, float eps) {
  return AnyEdge(paths, [&](Vector2 a, Vector2 b) { return SegmentDistanceSq(p, a, b) <= eps * eps; });
}

// Counts the edges crossed on the way from p towards +x. The flag runs on across paths, which
// makes holes work: in a square from 0 to 4 with a hole from 1 to 3, (2, 2) crosses x = 3 and x =
// 4 and ends up outside.
bool InsideEvenOdd(const std::vector<std::vector<Vector2>>& paths, Vector2 p) {
  bool inside = false;
  for (const auto& path : paths) {
    const size_t n = path.size();
    if (n < 3) continue;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      Vector2 a = path[i], b = path[j];
      // One end must be above p and the other not, so a corner level with p is not counted twice
      // by a side passing through it, and level edges never reach the division.
      if ((a.y > p.y) != (b.y > p.y)) {
        float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (p.x < x) inside = !inside;
      }
    }
  }
  return inside;
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  float d1 = Cross(d - c, a - c), d2 = Cross(d - c, b - c);
  float d3 = Cross(b - a, c - a), d4 = Cross(b - a, d - a);
  // True crossing: each segment has its ends strictly on opposite sides of the other's line.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // Shared ends, T-joints and segments on one line give zero products above, so they are caught by
  // an end lying close to the other segment.
  const float e2 = kTouchEpsilon * kTouchEpsilon;
  return SegmentDistanceSq(a, c, d) <= e2 || SegmentDistanceSq(b, c, d) <= e2 ||
         SegmentDistanceSq(c, a, b) <= e2 || SegmentDistanceSq(d, a, b) <= e2;
}

// A circle floating wholly inside a hole passes neither test and does not overlap.
bool CircleOverlapsPolygon(const Shape2D& circle, const Shape2D& poly) {
  if (ShapeContainsPoint(poly, circle.center)) return true;
  float r = circle.radius + kTouchEpsilon;
  return OnAnyEdge(poly.paths, circle.center, r);
}

bool PolygonsOverlap(const Shape2D& a, const Shape2D& b) {
  bool crossing = AnyEdge(a.paths, [&](Vector2 p0, Vector2 p1) {
    return AnyEdge(b.paths, [&](Vector2 q0, Vector2 q1) { return SegmentsTouch(p0, p1, q0, q1); });
  });
  if (crossing) return true;
  // No edges meet: either one lies wholly inside the other or they are apart.
  for (const auto& path : a.paths)
    if (!path.empty() && ShapeContainsPoint(b, path[0])) return true;
  // Both directions are needed, since either polygon may be the inner one. One corner per path is
  // enough because no edges cross.
  for (const auto& path : b.paths)
    if (!path.empty() && ShapeContainsPoint(a, path[0])) return true;
  return false;
}

struct Interval { float lo, hi; };

Interval Project(const std::vector<Vector2>& hull, Vector2 axis) {
  Interval r{Mathf::Infinity, -Mathf::Infinity};
  for (Vector2 p : hull) {
    float d = Vector2::Dot(p, axis);
    r.lo = std::min(r.lo, d);
    r.hi = std::max(r.hi, d);
  }
  return r;
}

void AddAxes(const std::vector<Vector2>& hull, std::vector<Vector2>& axes) {
  const size_t n = hull.size();
  if (n < 2) return;
  for (size_t i = 0; i < n; ++i) {
    Vector2 e = hull[(i + 1) % n] - hull[i];
    Vector2 normal = Vector2{-e.y, e.x}.Normalized();
    if (normal.SqrMagnitude() > 0.0f) axes.push_back(normal);
    // A two-point hull is a bare segment; its normal alone cannot tell apart two segments lying
    // end to end, so its own direction is added.
    if (n == 2) axes.push_back(e.Normalized());
  }
}

// All paths go into one hull, so holes and dents are filled and a push leads out of the whole
// outline.
std::vector<Vector2> HullOf(const Shape2D& s) {
  std::vector<Vector2> pts;
  for (const auto& path : s.paths) pts.insert(pts.end(), path.begin(), path.end());
  return ConvexHull(std::move(pts));
}

// Separating axis test; `a` is a hull or a circle (hull empty), same for `b`.
bool SatPush(const std::vector<Vector2>& hullA, const Shape2D& a, const std::vector<Vector2>& hullB, const Shape2D& b,
             Vector2& push) {
  const bool circleA = a.kind == Shape2D::Kind::Circle, circleB = b.kind == Shape2D::Kind::Circle;
  std::vector<Vector2> axes;
  AddAxes(hullA, axes);
  AddAxes(hullB, axes);
  // A circle adds the axis from the other shape's nearest corner to its centre.
  auto nearestCornerAxis = [&](Vector2 c, const std::vector<Vector2>& hull) {
    Vector2 best;
    float bestD = Mathf::Infinity;
    for (Vector2 p : hull)
      if (float d = (p - c).SqrMagnitude(); d < bestD) { bestD = d; best = p; }
    Vector2 ax = (c - best).Normalized();
    if (ax.SqrMagnitude() > 0.0f) axes.push_back(ax);
  };
  if (circleA) nearestCornerAxis(a.center, hullB);
  if (circleB) nearestCornerAxis(b.center, hullA);
  // Happens when there is no direction to use, as with a circle centred on a single point; the
  // push then goes up or down.
  if (axes.empty()) axes.push_back({0, 1});
  float best = Mathf::Infinity;
  for (Vector2 axis : axes) {
    Interval ia = circleA ? Interval{Vector2::Dot(a.center, axis) - a.radius, Vector2::Dot(a.center, axis) + a.radius}
                          : Project(hullA, axis);
    Interval ib = circleB ? Interval{Vector2::Dot(b.center, axis) - b.radius, Vector2::Dot(b.center, axis) + b.radius}
                          : Project(hullB, axis);
    // With a over 0 to 2 and b over 1.5 to 4, pushNeg is 0.5 and pushPos is 4, so a moves back by
    // 0.5.
    float pushNeg = ia.hi - ib.lo;  // move a along -axis by this much
    float pushPos = ib.hi - ia.lo;  // or along +axis
    // A gap on one axis proves the hulls apart. By then push may already hold a value from an
    // earlier axis, so use it only on true.
    if (pushNeg < -kTouchEpsilon || pushPos < -kTouchEpsilon) return false;
    float amount = std::min(pushNeg, pushPos);
    // The axes have unit length, so the amounts are distances and the smallest gives the shortest
    // way out.
    if (amount < best) {
      best = amount;
      push = pushNeg < pushPos ? axis * -pushNeg : axis * pushPos;
    }
  }
  return true;
}

}  // namespace

Shape2D Shape2D::Circle(Vector2 c, float r) {
  Shape2D s;
  s.kind = Kind::Circle;
  s.center = c;
  s.radius = std::max(0.0f, r);
  return s;
}

Shape2D Shape2D::Polygon(std::vector<std::vector<Vector2>> paths) {
  Shape2D s;
  s.kind = Kind::Polygon;
  s.paths = std::move(paths);
  return s;
}

Aabb2D Shape2D::Bounds() const {
  Aabb2D box;
  if (kind == Kind::Circle) {
    box.Add(center - Vector2{radius, radius});
    box.Add(center + Vector2{radius, radius});
    return box;
  }
  for (const auto& path : paths)
    for (Vector2 p : path) box.Add(p);
  return box;
}

bool Shape2D::IsEmpty() const {
  // Even with radius 0 a circle still counts, as a point.
  if (kind == Kind::Circle) return false;
  for (const auto& path : paths)
    if (!path.empty()) return false;
  return true;
}

bool ShapeContainsPoint(const Shape2D& s, Vector2 p) {
  if (s.kind == Shape2D::Kind::Circle) {
    float r = s.radius + kTouchEpsilon;
    return (p - s.center).SqrMagnitude() <= r * r;
  }
  return OnAnyEdge(s.paths, p, kTouchEpsilon) || InsideEvenOdd(s.paths, p);
}

bool ShapesOverlap(const Shape2D& a, const Shape2D& b) {
  if (a.IsEmpty() || b.IsEmpty()) return false;
  Aabb2D ba = a.Bounds(), bb = b.Bounds();
  // Without this margin the quick box check could reject shapes that the exact tests below accept
  // as touching.
  ba.min -= {kTouchEpsilon, kTouchEpsilon};
  ba.max += {kTouchEpsilon, kTouchEpsilon};
  if (!ba.Overlaps(bb)) return false;
  const bool ca = a.kind == Shape2D::Kind::Circle, cb = b.kind == Shape2D::Kind::Circle;
  if (ca && cb) {
    float r = a.radius + b.radius + kTouchEpsilon;
    return (a.center - b.center).SqrMagnitude() <= r * r;
  }
  if (ca) return CircleOverlapsPolygon(a, b);
  if (cb) return CircleOverlapsPolygon(b, a);
  return PolygonsOverlap(a, b);
}

// Expects a direction of unit length, or zero, in which case only the containment test can
// succeed.
bool RayShape(const Shape2D& s, Vector2 origin, Vector2 dir, float maxDistance, float& distance, Vector2& normal) {
  if (s.IsEmpty()) return false;
  if (ShapeContainsPoint(s, origin)) {
    distance = 0.0f;
    normal = -dir;
    return true;
  }
  if (s.kind == Shape2D::Kind::Circle) {
    Vector2 oc = origin - s.center;
    float b = Vector2::Dot(oc, dir);
    float c = Vector2::Dot(oc, oc) - s.radius * s.radius;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    // The smaller root is the entry point. From (-5, 0) along +x to a circle of radius 2 at the
    // origin: b = -5, c = 21, disc = 4, t = 3.
    float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    distance = t;
    normal = ((origin + dir * t) - s.center).Normalized();
    return true;
  }
  float best = Mathf::Infinity;
  AnyEdge(s.paths, [&](Vector2 a, Vector2 b) {
    Vector2 e = b - a;
    float denom = Cross(dir, e);
    // The edge is parallel to the ray, and dividing would blow up.
    if (std::fabs(denom) < 1e-12f) return false;
    // t is the distance along the ray and u the fraction along the edge. From the origin along +x
    // to the edge (2, -1) to (2, 1): denom = 2, t = 4 / 2 = 2, u = 1 / 2.
    float t = Cross(a - origin, e) / denom;
    float u = Cross(a - origin, dir) / denom;
    if (t >= 0.0f && t <= maxDistance && u >= 0.0f && u <= 1.0f && t < best) {
      best = t;
      Vector2 n = Vector2{-e.y, e.x}.Normalized();
      // Paths may wind either way, so the normal is turned to face against the ray.
      normal = Vector2::Dot(n, dir) > 0.0f ? -n : n;
    }
    // Returning false keeps the walk going, so the nearest edge wins and not the first one hit.
    return false;
  });
  if (best == Mathf::Infinity) return false;
  distance = best;
  return true;
}

// On success, push is the move for a that brings it clear of b; b is taken as fixed.
bool SeparatingPush(const Shape2D& a, const Shape2D& b, Vector2& push) {
  if (!ShapesOverlap(a, b)) return false;
  if (a.kind == Shape2D::Kind::Circle && b.kind == Shape2D::Kind::Circle) {
    Vector2 d = a.center - b.center;
    float dist = d.Magnitude();
    float overlap = a.radius + b.radius - dist;
    // Radii 2 and 2 with centres 3 apart overlap by 1, so a moves 1 away from b. Centres that
    // coincide give no direction, so a goes straight up.
    push = dist > 1e-6f ? d * (overlap / dist) : Vector2{0, overlap};
    return true;
  }
  std::vector<Vector2> hullA, hullB;
  if (a.kind == Shape2D::Kind::Polygon) hullA = HullOf(a);
  if (b.kind == Shape2D::Kind::Polygon) hullB = HullOf(b);
  return SatPush(hullA, a, hullB, b, push);
}

// Monotone chain: the sorted points are swept left to right for the lower side, then back for the
// upper, giving a counter-clockwise hull. Points in the middle of a straight side are dropped, so
// points all on one line leave just the two ends.
std::vector<Vector2> ConvexHull(std::vector<Vector2> pts) {
  std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  std::vector<Vector2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The limit t keeps the way back from removing points of the finished lower side.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 1] - hull[k - 2], pts[i - 1] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The sweep ends on the point it began with, so the repeat is cut off.
  hull.resize(k - 1);
  return hull;
}

}  // namespace engine
