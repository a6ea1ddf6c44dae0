// The draw state a renderer's material and property block ask for (effect and
// blend mode; see material.h for the properties). The render service applies it
// to every renderer before AppendDraws; renderers that draw several materials
// (UI canvases) call it per graphic and set DrawList::state themselves.
#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_view.h"

namespace engine {

// `localToWorld` places the plane the drawing lies on (the alpha mask maps target
// pixels back to world positions through it). Either pointer may be null.
void ResolveMaterialState(const Material* material, const MaterialPropertyBlock* block, const RenderView& view,
                          const Matrix4x4& localToWorld, DrawState& state);

}  // namespace engine
