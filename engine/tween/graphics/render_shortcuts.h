// Shortcuts for the render part: colour and alpha of sprite renderers, and the
// orthographic size and field of view of cameras. Same rules as the transform
// shortcuts: the component is the target (control by target, a destroyed one
// ends its tweens quietly), a null one makes nothing and logs. Part of the
// engine_tween_graphics library, built when the render and UI parts are.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_def.h"
#include "engine/tween/tween_handle.h"

namespace engine::tween {

TweenHandle ColorTo(SpriteRenderer* renderer, Color end, TweenDef def = {});
// The alpha alone; red, green and blue stay as they are at every update.
TweenHandle Fade(SpriteRenderer* renderer, float alpha, TweenDef def = {});

TweenHandle OrthoSize(Camera* camera, float size, TweenDef def = {});
TweenHandle FieldOfView(Camera* camera, float degrees, TweenDef def = {});

}  // namespace engine::tween
