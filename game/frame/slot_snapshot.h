// SlotSnapshot: what one skeleton slot showed when it was saved (its name, the
// attachment's name, empty for none, and its colour). The lobby saves the
// princess's look as snapshots before a content, so later changes to the lists
// (emptying them, say) never touch a live skeleton.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace Tavoli::Quilvara::Scripts::Common {

struct SlotSnapshot {
  std::string slotName;
  std::string attachmentName;
  engine::Color color = engine::Color::White();
  bool operator==(const SlotSnapshot&) const = default;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
