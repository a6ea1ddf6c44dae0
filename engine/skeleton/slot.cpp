/*
 * Changes a slot's attachment pointer and name together, clearing both for null.
 */
#include "engine/skeleton/slot.h"

namespace engine::skeleton {

void Slot::SetAttachment(const RegionAttachment* a) {
  attachment_ = a;
  if (a) attachmentName_ = a->name;
  else attachmentName_.clear();
}

}  // namespace engine::skeleton
