// Animation: keyed changes of a skeleton over time.
//
// Bone timelines are offsets from the setup pose: a rotate key adds degrees to the
// bone's setup rotation, a translate key adds to its setup position, a scale key
// multiplies its setup scale. Slot timelines set absolute values: the attachment
// name (empty for none) and the colour. A draw-order key lists the slot indices
// back to front (empty: the setup order). Event keys fire named events.
// Between keys a value follows the left key's curve: linear, stepped (holds the
// left value) or a cubic Bezier over the segment (x1, y1, x2, y2 in 0..1).
// Before a timeline's first key nothing changes; after its last key the last
// value holds. Rotations interpolate numerically (no shortest-way wrap).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::skeleton {

class Skeleton;

struct Curve {
  enum class Type { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // Eased share of the segment for the linear share `p` (0..1).
  float Apply(float p) const;
};

struct BoneKey {
  float time = 0;
  float x = 0, y = 0;  // rotate keys use x for degrees
  Curve curve;
};
struct BoneTimeline {
  enum class Kind { Rotate, Translate, Scale };
  Kind kind = Kind::Rotate;
  int bone = 0;
  std::vector<BoneKey> keys;
};

struct AttachmentKey {
  float time = 0;
  std::string name;
};
struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

struct ColorKey {
  float time = 0;
  Color color;
  Curve curve;
};
struct ColorTimeline {
  int slot = 0;
  std::vector<ColorKey> keys;
};

struct DrawOrderKey {
  float time = 0;
  std::vector<int> order;
};

struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> attachments;
  std::vector<ColorTimeline> colors;
  std::vector<DrawOrderKey> drawOrder;  // sorted by time
  std::vector<EventKey> events;         // sorted by time

  // Poses `skeleton` at `time` seconds into the animation. Bones and colours move
  // `alpha` of the way from their current values to the keyed ones; attachments
  // and draw order change only when `discrete` is set.
  void Apply(Skeleton& skeleton, float time, float alpha, bool discrete) const;
  // Slots whose attachment or colour this animation keys (sorted, unique).
  std::vector<int> KeyedSlots() const;
};

}  // namespace engine::skeleton
