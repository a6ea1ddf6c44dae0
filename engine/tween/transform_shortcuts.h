// Transform shortcuts: tweens of a transform's position, scale and rotation, and
// its punches, shakes, jumps and paths. Each takes the transform as its target
// (kill or complete them with KillTarget(transform)); a transform that is
// destroyed ends its tweens quietly. A null transform makes nothing (a log line)
// and returns an inactive handle. The duration and every other option come from
// the definition; positions and angles are world ones unless the name says Local.
// Punches and shakes return to the start value exactly (see offset_keys_plugin.h
// for their shape); their strength and vibrato are their own arguments.
#pragma once

#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tween_def.h"
#include "engine/tween/tween_handle.h"

namespace engine::tween {

TweenHandle Move(Transform* t, Vector3 end, TweenDef def = {});
TweenHandle MoveX(Transform* t, float end, TweenDef def = {});
TweenHandle MoveY(Transform* t, float end, TweenDef def = {});
TweenHandle MoveZ(Transform* t, float end, TweenDef def = {});
TweenHandle LocalMove(Transform* t, Vector3 end, TweenDef def = {});
TweenHandle LocalMoveX(Transform* t, float end, TweenDef def = {});
TweenHandle LocalMoveY(Transform* t, float end, TweenDef def = {});
TweenHandle LocalMoveZ(Transform* t, float end, TweenDef def = {});

// Local scale.
TweenHandle Scale(Transform* t, Vector3 end, TweenDef def = {});
TweenHandle Scale(Transform* t, float uniform, TweenDef def = {});  // all three axes
TweenHandle ScaleX(Transform* t, float end, TweenDef def = {});
TweenHandle ScaleY(Transform* t, float end, TweenDef def = {});
TweenHandle ScaleZ(Transform* t, float end, TweenDef def = {});

// Euler angles in degrees (2D rotation is z: pass {0, 0, angle}).
TweenHandle Rotate(Transform* t, Vector3 euler, TweenDef def = {}, RotateMode mode = RotateMode::Shortest);
TweenHandle LocalRotate(Transform* t, Vector3 euler, TweenDef def = {}, RotateMode mode = RotateMode::Shortest);

// Local position, local scale and local Euler angles shaken about their start.
TweenHandle PunchPosition(Transform* t, Vector3 punch, TweenDef def, int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchScale(Transform* t, Vector3 punch, TweenDef def, int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchRotation(Transform* t, Vector3 punch, TweenDef def, int vibrato = 10, float elasticity = 1.0f);
// Strength per axis; randomness in degrees (0..180). Random numbers come from the
// engine's seeded generator, so a scripted play shakes the same way every time.
TweenHandle ShakePosition(Transform* t, Vector3 strength, TweenDef def, int vibrato = 10, float randomness = 90.0f,
                          bool fadeOut = true);
TweenHandle ShakeRotation(Transform* t, Vector3 strength, TweenDef def, int vibrato = 10, float randomness = 90.0f,
                          bool fadeOut = true);
TweenHandle ShakeScale(Transform* t, Vector3 strength, TweenDef def, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);

// Hops to `end`: `power` is the height of each hop (negative dips), `jumps` >= 1.
TweenHandle Jump(Transform* t, Vector3 end, float power, int jumps, TweenDef def);
TweenHandle LocalJump(Transform* t, Vector3 end, float power, int jumps, TweenDef def);

// Through the waypoints at constant speed, starting from the current position.
TweenHandle Path(Transform* t, std::vector<Vector3> waypoints, TweenDef def, PathOptions options = {});
TweenHandle LocalPath(Transform* t, std::vector<Vector3> waypoints, TweenDef def, PathOptions options = {});

}  // namespace engine::tween
