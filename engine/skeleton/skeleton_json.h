// Reader of our skeleton JSON format (docs/skeleton-format.md).
//
// Structural faults (not JSON, no bones, a parent or slot bone that does not
// exist) fail the whole read: null, with a "SKELETON:" log line naming `where`.
// Faults inside a part (an animation naming an unknown bone, a bad colour, an
// event key with no event definition) are logged and that part is skipped, so a
// skeleton with one broken timeline still loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

std::shared_ptr<SkeletonData> ReadSkeletonJson(std::string_view text, const std::string& where);

}  // namespace engine::skeleton
