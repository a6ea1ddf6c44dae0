// Tween shortcuts of the skeleton components, on the tween part's getter/setter
// tweens. The component is the tween's target (kill them with KillTarget); the
// skeleton and slot are looked up at every step, so a rebuild or a missing slot
// never leaves a dangling write: a missing one makes the step write nothing.
// Null components make nothing (a log line) and return an inactive handle.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween_def.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class SkeletonAnimation;
class SkeletonGraphic;
class Renderer;

// The skeleton colour's alpha (a fade).
tween::TweenHandle DoFade(SkeletonAnimation* s, float endAlpha, tween::TweenDef def = {});
tween::TweenHandle DoFade(SkeletonGraphic* s, float endAlpha, tween::TweenDef def = {});
// The colour of the slot named `slot` (all four channels).
tween::TweenHandle DoSlotColor(SkeletonAnimation* s, std::string slot, Color end, tween::TweenDef def = {});
tween::TweenHandle DoSlotColor(SkeletonGraphic* s, std::string slot, Color end, tween::TweenDef def = {});
// The fill phase of a renderer's property block, with "_FillColor" set to `fill`
// first (a skeleton flash); the block is applied at every step.
tween::TweenHandle DoFillPhase(Renderer* r, float endPhase, Color fill, tween::TweenDef def = {});

}  // namespace engine
