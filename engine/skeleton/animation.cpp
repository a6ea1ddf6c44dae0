/*
 * Samples keyed timelines at a given time and writes the result into a skeleton's bones, slots and
 * draw order. Each timeline goes through KeyAt to find its left key; bones and colours are then
 * eased towards the next key by Share and blended into the current pose by Mix. Bone and slot
 * indices are used unchecked, so the animation must belong to the skeleton it is applied to.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>

#include "engine/skeleton/skeleton.h"

namespace engine::skeleton {
namespace {

// Index of the last key at or before `time`, -1 before the first.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
  // The keys must be sorted by time. With keys at 0, 1 and 2, time 1 gives index 1; of several
  // keys at the same time, the last one wins.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Share of the way from key i to key i + 1 at `time`, eased by key i's curve.
template <class Key>
float Share(const std::vector<Key>& keys, int i, float time) {
  const Key& k0 = keys[static_cast<size_t>(i)];
  const Key& k1 = keys[static_cast<size_t>(i) + 1];
  float span = k1.time - k0.time;
  float p = span > 0 ? Mathf::Clamp01((time - k0.time) / span) : 1.0f;
  return k0.curve.Apply(p);
}

bool SampleBone(const BoneTimeline& tl, float time, float& x, float& y) {
  int i = KeyAt(tl.keys, time);
  if (i < 0) return false;
  const BoneKey& k = tl.keys[static_cast<size_t>(i)];
  // The last key has no right neighbour, and Share reads key i + 1, so this case must return
  // first.
  if (static_cast<size_t>(i) + 1 == tl.keys.size()) {
    x = k.x;
    y = k.y;
    return true;
  }
  const BoneKey& n = tl.keys[static_cast<size_t>(i) + 1];
  float s = Share(tl.keys, i, time);
  x = k.x + (n.x - k.x) * s;
  y = k.y + (n.y - k.y) * s;
  return true;
}

bool SampleColor(const ColorTimeline& tl, float time, Color& out) {
  int i = KeyAt(tl.keys, time);
  if (i < 0) return false;
  const ColorKey& k = tl.keys[static_cast<size_t>(i)];
  if (static_cast<size_t>(i) + 1 == tl.keys.size()) {
    out = k.color;
    return true;
  }
  const Color& n = tl.keys[static_cast<size_t>(i) + 1].color;
  float s = Share(tl.keys, i, time);
  out = {k.color.r + (n.r - k.color.r) * s, k.color.g + (n.g - k.color.g) * s, k.color.b + (n.b - k.color.b) * s,
         k.color.a + (n.a - k.color.a) * s};
  return true;
}

float Mix(float from, float to, float alpha) { return from + (to - from) * alpha; }

void ApplyBone(const BoneTimeline& tl, Bone& bone, float time, float alpha) {
  float x, y;
  if (!SampleBone(tl, time, x, y)) return;
  const BoneData& setup = bone.data();
  switch (tl.kind) {
    // Blends from the pose the bone has now, not from setup. With setup 30, key 10, current 20 and
    // alpha 0.5, the target is 40 and the result 30.
    case BoneTimeline::Kind::Rotate: bone.rotation = Mix(bone.rotation, setup.rotation + x, alpha); break;
    case BoneTimeline::Kind::Translate:
      bone.x = Mix(bone.x, setup.x + x, alpha);
      bone.y = Mix(bone.y, setup.y + y, alpha);
      break;
    case BoneTimeline::Kind::Scale:
      bone.scaleX = Mix(bone.scaleX, setup.scaleX * x, alpha);
      bone.scaleY = Mix(bone.scaleY, setup.scaleY * y, alpha);
      break;
  }
}

void ApplyDrawOrder(const std::vector<DrawOrderKey>& keys, Skeleton& skeleton, float time) {
  int i = KeyAt(keys, time);
  if (i < 0) return;
  const std::vector<int>& order = keys[static_cast<size_t>(i)].order;
  auto& slots = skeleton.Slots();
  auto& draw = skeleton.DrawOrder();
  // An order that is empty or doesn't match the slot count falls back to setup order, so draw
  // never gets a partial permutation.
  if (order.empty() || order.size() != slots.size()) {
    for (size_t s = 0; s < slots.size(); ++s) draw[s] = slots[s].get();
    return;
  }
  for (size_t s = 0; s < order.size(); ++s) draw[s] = slots[static_cast<size_t>(order[s])].get();
}

}  // namespace

float Curve::Apply(float p) const {
  switch (type) {
    case Type::Linear: return p;
    case Type::Stepped: return p >= 1.0f ? 1.0f : 0.0f;
    case Type::Bezier: break;
  }
  // Solve x(s) = p on the cubic through (0,0), (cx1,cy1), (cx2,cy2), (1,1).
  auto bez = [](float s, float p1, float p2) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  // Bisection finds s to within about one millionth after 20 halvings. It relies on x growing with
  // s, which holds while cx1 and cx2 stay in 0..1.
  float lo = 0, hi = 1, s = p;
  for (int i = 0; i < 20; ++i) {
    s = (lo + hi) * 0.5f;
    if (bez(s, cx1, cx2) < p) lo = s;
    else hi = s;
  }
  return bez(s, cy1, cy2);
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, bool discrete) const {
  auto& bonesOf = skeleton.Bones();
  auto& slots = skeleton.Slots();
  for (const BoneTimeline& tl : bones) ApplyBone(tl, *bonesOf[static_cast<size_t>(tl.bone)], time, alpha);
  for (const ColorTimeline& tl : colors) {
    Color c;
    if (!SampleColor(tl, time, c)) continue;
    Color& cur = slots[static_cast<size_t>(tl.slot)]->color;
    cur = {Mix(cur.r, c.r, alpha), Mix(cur.g, c.g, alpha), Mix(cur.b, c.b, alpha), Mix(cur.a, c.a, alpha)};
  }
  // Names and orders can't be blended, so a caller fading an animation out passes false and only
  // the bones and colours above move.
  if (!discrete) return;
  for (const AttachmentTimeline& tl : attachments) {
    int i = KeyAt(tl.keys, time);
    if (i < 0) continue;
    Slot& slot = *slots[static_cast<size_t>(tl.slot)];
    const std::string& name = tl.keys[static_cast<size_t>(i)].name;
    // Skips the lookup and the SetAttachment call while the keyed name is already showing.
    if (name == slot.attachmentName()) continue;
    slot.SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(tl.slot, name));
  }
  if (!drawOrder.empty()) ApplyDrawOrder(drawOrder, skeleton, time);
}

std::vector<int> Animation::KeyedSlots() const {
  std::vector<int> out;
  for (const AttachmentTimeline& tl : attachments) out.push_back(tl.slot);
  for (const ColorTimeline& tl : colors) out.push_back(tl.slot);
  // std::unique removes only neighbouring duplicates, so the sort has to come first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace engine::skeleton
