// Shortcuts for the UI part: colour and alpha of graphics (images, texts and
// every other Graphic), alpha of canvas groups, and the size and anchored
// position of rect transforms. Same rules as the transform shortcuts: the
// component is the target, a destroyed one ends its tweens quietly, a null one
// makes nothing and logs. Part of the engine_tween_graphics library.
#pragma once

#include "engine/tween/tween_def.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

TweenHandle ColorTo(ui::Graphic* graphic, Color end, TweenDef def = {});
// The alpha alone; red, green and blue stay as they are at every update.
TweenHandle Fade(ui::Graphic* graphic, float alpha, TweenDef def = {});
TweenHandle Fade(ui::CanvasGroup* group, float alpha, TweenDef def = {});

// The rectangle's size delta (its size when the anchors meet) and anchored position.
TweenHandle Size(ui::RectTransform* rect, Vector2 size, TweenDef def = {});
TweenHandle AnchorPos(ui::RectTransform* rect, Vector2 position, TweenDef def = {});

}  // namespace engine::tween
