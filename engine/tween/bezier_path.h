// BezierPath: a path of cubic Bezier segments laid out by child transforms, for
// lines drawn along it and for objects that follow it.
//
// The anchors are the direct children of the path's object, in sibling order
// (scene data names them "Point 0", "Point 1", ...). An anchor's own children
// "In" and "Out" are its handles: "Out" bends the segment that leaves the anchor,
// "In" the segment that arrives; a missing handle sits on its anchor. Moving an
// anchor moves its handles with it, so code moves a hose end by moving
// "Point 1". Every point is in world space and read when asked for, so the path
// follows its children as they move.
//
// GetPointAt(t, resolution) is the point at fraction t of the path's length
// (t 0 the first anchor, 1 the last, clamped), measured on `resolution` samples
// spread over the whole path (at least one a segment): equal steps of t are
// equal steps along the path, which is what a line of evenly spaced points and a
// tween that moves along the path at a steady speed both need. The length table
// is kept and rebuilt only when an anchor, a handle or the resolution changes.
// A path without anchors is its own object's position; with one anchor, that
// anchor. Main thread only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class TypeRegistry;
}

namespace engine::tween {

class BezierPath : public Component {
 public:
  static constexpr int kDefaultResolution = 100;

  int AnchorCount() const;
  // The world point at fraction t of the length, measured with `resolution` samples.
  Vector3 GetPointAt(float t, int resolution = kDefaultResolution);
  // The path's length on `resolution` samples.
  float Length(int resolution = kDefaultResolution);
  // `count` points at equal steps of the length from the first anchor to the last
  // (at least 2): the waypoints a linear path tween follows at a steady speed.
  std::vector<Vector3> EvenPoints(int count, int resolution = kDefaultResolution);

  static void Register(TypeRegistry& types);

 private:
  // The world control points: anchor, out, in, anchor, out, in, ..., anchor.
  void GatherControls(std::vector<Vector3>& out) const;
  // Refreshes the length table when the controls or the resolution changed.
  void Measure(int resolution);
  Vector3 Evaluate(int segment, float u) const;

  std::vector<Vector3> controls_;
  std::vector<Vector3> scratch_;
  int measuredResolution_ = -1;
  int samplesPerSegment_ = 1;
  std::vector<float> lengths_;  // cumulative length at each sample, lengths_[0] = 0
};

}  // namespace engine::tween
