// The lane: plain tweens of a transform's local position or scale (or one axis
// of it), moved from packed entries without reading their nodes or resolving
// their targets, value for value as the nodes' own path would (internal to the
// part). The manager keeps one entry beside each top-level tween; a sequence
// keeps one beside each child.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/value_math.h"

namespace engine::tween::detail {

// One tween in the lane. What every move reads is here, packed; what a new
// pass and the less common eases read is in LaneTiming (LaneEase for a child).
struct LaneEntry {
  double pos = 0.0, passStart = 0.0, passEnd = 0.0, invCycle = 0.0;
  Vector3* field = nullptr;  // the transform's own field (nothing watches it)
  Vector3 start{}, end{};    // x alone for an axis
  // 1 when the pass runs mirrored, else 0: |mirror - f| is 1 - f or f exactly
  // (f lies in 0..1), without a branch that yoyo tweens of mixed lengths mispredict.
  float mirror = 0.0f;
  Ease ease = Ease::Linear;
  uint8_t axis = 0;  // kWhole for all three
  bool unscaled = false;
  static constexpr uint8_t kWhole = 3;
};

// The eases a move reads beyond OutQuad and Linear.
struct LaneEase {
  EaseFn fn = nullptr;
  float overshoot = 0.0f, period = 0.0f, end = 1.0f;
};

struct alignas(64) LaneTiming {  // one cache line
  LaneEase ease;
  bool yoyo = false;
  bool crosses = false;  // a new pass needs nothing but new bounds (not incremental)
  double delay = 0.0, cycle = 0.0, span = 0.0;
  int64_t pass = 0, last = 0;
};

// A later pass that the lane enters as the node's SeekSlow would (the passes in
// between are overwritten unseen, as nothing runs between them): sets the new
// bounds and answers the time into the pass; false (nothing changed) when the
// node's own path must take it (an end, an incremental loop).
bool EnterLanePass(LaneEntry& e, LaneTiming& x, double to, double& inPass);

// The node's short path at `to`, `inPass` seconds into the entry's pass.
[[gnu::always_inline]] inline void ShowInLane(LaneEntry& e, const LaneEase& x, double to, double inPass) {
  e.pos = to;
  const float f = std::fabs(e.mirror - static_cast<float>(inPass * e.invCycle));
  // The node's EaseAt; OutQuad and Linear give 0 at 0 and 1 at 1 without its clamps.
  float v;
  if (e.ease == Ease::OutQuad) v = OutQuadEase(f);
  else if (e.ease == Ease::Linear) v = f;
  else if (!(f > 0.0f)) v = 0.0f;
  else if (f >= 1.0f) v = x.end;
  else v = x.fn(f, x.overshoot, x.period);
  if (e.axis == LaneEntry::kWhole) {
    *e.field = Lerp(e.start, e.end, v);
  } else {
    Vector3 w = *e.field;
    (e.axis == 0 ? w.x : (e.axis == 1 ? w.y : w.z)) = Lerp(e.start.x, e.end.x, v);
    *e.field = w;
  }
}

// The short path at `to`, entering a later pass when it must; false leaves the
// entry to the node's own path.
[[gnu::always_inline]] inline bool MoveInLane(LaneEntry& e, LaneTiming& x, double to) {
  double inPass = to - e.passStart;
  if (!(to >= e.passStart && to < e.passEnd) && !EnterLanePass(e, x, to, inPass)) return false;
  ShowInLane(e, x.ease, to, inPass);
  return true;
}

// The short path at `to` inside the entry's pass only (a sequence's child, whose
// new passes its node takes); false when `to` lies outside it.
[[gnu::always_inline]] inline bool MoveInLanePass(LaneEntry& e, const LaneEase& x, double to) {
  if (!(to >= e.passStart && to < e.passEnd)) return false;
  ShowInLane(e, x, to, to - e.passStart);
  return true;
}

}  // namespace engine::tween::detail
