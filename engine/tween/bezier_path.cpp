/*
 * Flattens the child transforms into control points, samples the curve into a table of cumulative
 * lengths, and finds a position by searching that table. Length and GetPointAt both start with
 * Measure, which gathers the controls afresh and rebuilds the table only when something differs;
 * EvenPoints goes through GetPointAt. The controls, the table and samplesPerSegment_ belong
 * together, because a table index is turned back into a segment with them.
 */
#include "engine/tween/bezier_path.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine::tween {

int BezierPath::AnchorCount() const { return transform()->childCount(); }

// For n > 0 anchors this yields 3n - 2 points, so three anchors give seven. The first anchor's
// "In" and the last one's "Out" are ignored.
void BezierPath::GatherControls(std::vector<Vector3>& out) const {
  out.clear();
  Transform* root = transform();
  const int n = root->childCount();
  for (int i = 0; i < n; ++i) {
    Transform* anchor = root->GetChild(i);
    const Vector3 at = anchor->position();
    if (i > 0) {
      Transform* in = anchor->Find("In");
      out.push_back(in ? in->position() : at);
    }
    out.push_back(at);
    if (i + 1 < n) {
      Transform* handleOut = anchor->Find("Out");
      out.push_back(handleOut ? handleOut->position() : at);
    }
  }
}

Vector3 BezierPath::Evaluate(int segment, float u) const {
  // Neighbouring segments share an anchor, so segment 1 uses controls 3 to 6.
  const Vector3* p = &controls_[static_cast<size_t>(segment) * 3];
  const float v = 1.0f - u;
  const float a = v * v * v, b = 3 * v * v * u, c = 3 * v * u * u, d = u * u * u;
  return p[0] * a + p[1] * b + p[2] * c + p[3] * d;
}

void BezierPath::Measure(int resolution) {
  resolution = std::max(resolution, 1);
  GatherControls(scratch_);
  if (scratch_ == controls_ && resolution == measuredResolution_) return;
  // Swapping leaves the old buffer in scratch_, where the next gather can reuse its memory.
  controls_.swap(scratch_);
  measuredResolution_ = resolution;
  lengths_.clear();
  // Integer division turns 3n - 2 points into n - 1 segments: 7 / 3 = 2, and a lone anchor gives
  // 0.
  const int segments = static_cast<int>(controls_.size() / 3);
  if (segments == 0) return;
  samplesPerSegment_ = std::max(1, resolution / segments);
  lengths_.reserve(static_cast<size_t>(segments * samplesPerSegment_) + 1);
  lengths_.push_back(0.0f);
  Vector3 last = controls_[0];
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= samplesPerSegment_; ++k) {
      const Vector3 p = Evaluate(s, static_cast<float>(k) / samplesPerSegment_);
      lengths_.push_back(lengths_.back() + Vector3::Distance(last, p));
      last = p;
    }
  }
}

float BezierPath::Length(int resolution) {
  Measure(resolution);
  return lengths_.empty() ? 0.0f : lengths_.back();
}

Vector3 BezierPath::GetPointAt(float t, int resolution) {
  Measure(resolution);
  if (controls_.empty()) return transform()->position();
  if (lengths_.empty() || lengths_.back() <= 0.0f) return controls_.front();
  t = Mathf::Clamp01(t);
  if (t >= 1.0f) return controls_.back();
  const float target = t * lengths_.back();
  // The first sample at or past the target, and the fraction of the step to it.
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
  // A target of 0 finds index 0; raising it to 1 keeps hi - 1 valid.
  const size_t hi = std::max<size_t>(1, static_cast<size_t>(it - lengths_.begin()));
  const float step = lengths_[hi] - lengths_[hi - 1];
  const float f = step > 0.0f ? (target - lengths_[hi - 1]) / step : 0.0f;
  // With 2 samples per segment, hi = 3 gives segment 1 and k = 0, the first step of the second
  // segment.
  const int segment = static_cast<int>((hi - 1) / static_cast<size_t>(samplesPerSegment_));
  const int k = static_cast<int>((hi - 1) % static_cast<size_t>(samplesPerSegment_));
  // The fraction is applied to the curve parameter rather than between two sampled points, so the
  // result lies on the curve itself.
  return Evaluate(segment, (k + f) / samplesPerSegment_);
}

std::vector<Vector3> BezierPath::EvenPoints(int count, int resolution) {
  count = std::max(count, 2);
  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) points.push_back(GetPointAt(static_cast<float>(i) / (count - 1), resolution));
  return points;
}

void BezierPath::Register(TypeRegistry& types) {
  if (types.Find("BezierPath")) return;
  types.Add<BezierPath>("BezierPath");
}

}  // namespace engine::tween
