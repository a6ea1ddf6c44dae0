// Nine-slice drawing: a texture rect with borders drawn over a rectangle whose
// edges keep their size (in units at the given pixels per unit) while the middle
// stretches. When the rectangle is smaller than the two borders together, both
// borders shrink in proportion. Shared by sprite renderers and UI images.
#pragma once

#include <memory>

#include "engine/render/draw_list.h"

namespace engine {

// `source` texels with `border` (left, bottom, right, top, texels) over `dest`
// (plane units); `plane` maps plane units to target pixels. Appends up to nine quads
// (empty pieces are skipped).
void AppendSliced(DrawList& out, std::shared_ptr<const Texture> texture, Rect source, Vector4 border, Rect dest,
                  float pixelsPerUnit, const Homography& plane, Color color);

}  // namespace engine
