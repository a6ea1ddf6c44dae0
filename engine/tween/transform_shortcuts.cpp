/*
 * Makes the tweens for a transform's position, scale and rotation. Each public function pairs an
 * access, which reads and writes one property or axis, with a plugin that works out the values,
 * and both go to MakeShortcut. That returns an empty handle and logs a warning when the transform
 * is null, so the functions here can pass a null on. The text handed along is used only in that
 * warning. Rotations, punches, shakes and jumps share a helper each, which fills in the plugin
 * first.
 */
#include "engine/tween/transform_shortcuts.h"

#include "engine/core/engine.h"
#include "engine/tween/jump_plugin.h"
#include "engine/tween/offset_keys_plugin.h"
#include "engine/tween/path_plugin.h"
#include "engine/tween/shortcut_support.h"

namespace engine::tween {
namespace {

using detail::Access;
using detail::Members;

// Tags for an access whose property is a plain field of the transform. The tag has to name the
// same property as the getter and setter it is set beside.
constexpr auto kPositionField = detail::TransformField::LocalPosition;
constexpr auto kScaleField = detail::TransformField::LocalScale;

using Vec3Get = Vector3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(Vector3);

// World position carries no tag, unlike the local one below; the Euler accesses have none either.
Access<Vector3> Position() { return Members<Transform, Vector3, &Transform::position, &Transform::SetPosition>(); }
Access<Vector3> LocalPosition() {
  auto a = Members<Transform, Vector3, &Transform::localPosition, &Transform::SetLocalPosition>();
  a.field = kPositionField;
  return a;
}
Access<Vector3> LocalScale() {
  auto a = Members<Transform, Vector3, &Transform::localScale, &Transform::SetLocalScale>();
  a.field = kScaleField;
  return a;
}
Access<Vector3> Euler() { return Members<Transform, Vector3, &Transform::eulerAngles, &Transform::SetEulerAngles>(); }
Access<Vector3> LocalEuler() {
  return Members<Transform, Vector3, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles>();
}

// One axis of a Vector3 property (`Field` names it when it is a plain field).
template <Vec3Get Get, Vec3Set Set, int Axis, detail::TransformField Field = detail::TransformField::None>
Access<float> AxisOf() {
  Access<float> a;
  // The member functions and the axis are template arguments, so neither lambda captures anything.
  // The cast relies on the target being a Transform, which the parameter types of the public
  // functions ensure.
  a.getFn = [](Object* o) {
    const Vector3 v = (static_cast<Transform*>(o)->*Get)();
    return Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z);
  };
  a.setFn = [](Object* o, float value) {
    auto* t = static_cast<Transform*>(o);
    // The vector is read again at each write and only one component replaced, so the other axes
    // keep what was set meanwhile. That lets a MoveX and a MoveY run on the same transform
    // together.
    Vector3 v = (t->*Get)();
    (Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z)) = value;
    (t->*Set)(v);
  };
  a.field = Field;
  a.axis = Axis;
  return a;
}

template <int Axis>
Access<float> LocalPositionAxis() {
  return AxisOf<&Transform::localPosition, &Transform::SetLocalPosition, Axis, kPositionField>();
}
template <int Axis>
Access<float> LocalScaleAxis() {
  return AxisOf<&Transform::localScale, &Transform::SetLocalScale, Axis, kScaleField>();
}

TweenHandle Rotation(Transform* t, Access<Vector3> access, Vector3 euler, TweenDef def, RotateMode mode) {
  detail::RotatePlugin<Vector3> plugin;
  plugin.lerp.endValue = euler;
  plugin.mode = mode;
  // World and local rotations both come through here, so a missing target is reported as "Rotate"
  // for either.
  return detail::MakeShortcut(t, std::move(access), plugin, std::move(def), "Rotate");
}

TweenHandle Punch(Transform* t, Access<Vector3> access, Vector3 punch, TweenDef def, int vibrato, float elasticity,
                  const char* what) {
  // The keys are made in a statement of their own because they need def.duration, and def is moved
  // away in the next one. In a single call the order of the two would be open.
  auto keys = detail::OffsetKeysPlugin::Punch(punch, def.duration, vibrato, elasticity);
  return detail::MakeShortcut(t, std::move(access), std::move(keys), std::move(def), what);
}

TweenHandle Shake(Transform* t, Access<Vector3> access, Vector3 strength, TweenDef def, int vibrato, float randomness,
                  bool fadeOut, const char* what) {
  detail::OffsetKeysPlugin keys;
  // Without a target no tween is made, so the manager and its random source are left alone. The
  // empty keys just go along to MakeShortcut, which warns and drops them.
  if (t) keys = detail::OffsetKeysPlugin::Shake(strength, def.duration, vibrato, randomness, fadeOut, Tweens().engine().random());
  return detail::MakeShortcut(t, std::move(access), std::move(keys), std::move(def), what);
}

TweenHandle Hops(Transform* t, Access<Vector3> access, Vector3 end, float power, int jumps, TweenDef def) {
  // Zero or a negative count becomes one hop instead of stopping the tween. This runs before the
  // null check, so a bad count on a missing target logs two warnings.
  if (jumps < 1) {
    LogWarning("TWEEN: a jump needs at least one hop; using 1");
    jumps = 1;
  }
  detail::JumpPlugin plugin;
  plugin.line.endValue = end;
  plugin.power = power;
  plugin.jumps = jumps;
  return detail::MakeShortcut(t, std::move(access), plugin, std::move(def), "Jump");
}

}  // namespace

TweenHandle Move(Transform* t, Vector3 end, TweenDef def) { return detail::MakeLerp(t, Position(), end, std::move(def), "Move"); }
TweenHandle MoveX(Transform* t, float end, TweenDef def) {
  // The axis is a world one: each write reads the world position, changes x and sets it back,
  // which under a turned parent can change several local components.
  return detail::MakeLerp(t, AxisOf<&Transform::position, &Transform::SetPosition, 0>(), end, std::move(def), "MoveX");
}
TweenHandle MoveY(Transform* t, float end, TweenDef def) {
  return detail::MakeLerp(t, AxisOf<&Transform::position, &Transform::SetPosition, 1>(), end, std::move(def), "MoveY");
}
TweenHandle MoveZ(Transform* t, float end, TweenDef def) {
  return detail::MakeLerp(t, AxisOf<&Transform::position, &Transform::SetPosition, 2>(), end, std::move(def), "MoveZ");
}
TweenHandle LocalMove(Transform* t, Vector3 end, TweenDef def) {
  return detail::MakeLerp(t, LocalPosition(), end, std::move(def), "LocalMove");
}
TweenHandle LocalMoveX(Transform* t, float end, TweenDef def) {
  // Here the axis is the parent's, and the access carries the local position tag that MoveX lacks.
  return detail::MakeLerp(t, LocalPositionAxis<0>(), end, std::move(def), "LocalMoveX");
}
TweenHandle LocalMoveY(Transform* t, float end, TweenDef def) {
  return detail::MakeLerp(t, LocalPositionAxis<1>(), end, std::move(def), "LocalMoveY");
}
TweenHandle LocalMoveZ(Transform* t, float end, TweenDef def) {
  return detail::MakeLerp(t, LocalPositionAxis<2>(), end, std::move(def), "LocalMoveZ");
}

TweenHandle Scale(Transform* t, Vector3 end, TweenDef def) { return detail::MakeLerp(t, LocalScale(), end, std::move(def), "Scale"); }
// One vector tween drives all three axes, so a scale of 1.2 is the end value (1.2, 1.2, 1.2), and
// a missing target is reported by the other overload.
TweenHandle Scale(Transform* t, float uniform, TweenDef def) { return Scale(t, Vector3{uniform, uniform, uniform}, std::move(def)); }
TweenHandle ScaleX(Transform* t, float end, TweenDef def) {
  return detail::MakeLerp(t, LocalScaleAxis<0>(), end, std::move(def), "ScaleX");
}
TweenHandle ScaleY(Transform* t, float end, TweenDef def) {
  return detail::MakeLerp(t, LocalScaleAxis<1>(), end, std::move(def), "ScaleY");
}
TweenHandle ScaleZ(Transform* t, float end, TweenDef def) {
  return detail::MakeLerp(t, LocalScaleAxis<2>(), end, std::move(def), "ScaleZ");
}

TweenHandle Rotate(Transform* t, Vector3 euler, TweenDef def, RotateMode mode) {
  return Rotation(t, Euler(), euler, std::move(def), mode);
}
TweenHandle LocalRotate(Transform* t, Vector3 euler, TweenDef def, RotateMode mode) {
  return Rotation(t, LocalEuler(), euler, std::move(def), mode);
}

TweenHandle PunchPosition(Transform* t, Vector3 punch, TweenDef def, int vibrato, float elasticity) {
  // Punches work on local values although the name does not say so: the offset follows the
  // parent's axes, not the world's.
  return Punch(t, LocalPosition(), punch, std::move(def), vibrato, elasticity, "PunchPosition");
}
TweenHandle PunchScale(Transform* t, Vector3 punch, TweenDef def, int vibrato, float elasticity) {
  return Punch(t, LocalScale(), punch, std::move(def), vibrato, elasticity, "PunchScale");
}
TweenHandle PunchRotation(Transform* t, Vector3 punch, TweenDef def, int vibrato, float elasticity) {
  return Punch(t, LocalEuler(), punch, std::move(def), vibrato, elasticity, "PunchRotation");
}

TweenHandle ShakePosition(Transform* t, Vector3 strength, TweenDef def, int vibrato, float randomness, bool fadeOut) {
  // Shakes use local values too, so they stay relative to a parent that is moving.
  return Shake(t, LocalPosition(), strength, std::move(def), vibrato, randomness, fadeOut, "ShakePosition");
}
TweenHandle ShakeRotation(Transform* t, Vector3 strength, TweenDef def, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, LocalEuler(), strength, std::move(def), vibrato, randomness, fadeOut, "ShakeRotation");
}
TweenHandle ShakeScale(Transform* t, Vector3 strength, TweenDef def, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, LocalScale(), strength, std::move(def), vibrato, randomness, fadeOut, "ShakeScale");
}

TweenHandle Jump(Transform* t, Vector3 end, float power, int jumps, TweenDef def) {
  // The end point is in world space here and in the parent's space for LocalJump; the hops are
  // otherwise set up alike.
  return Hops(t, Position(), end, power, jumps, std::move(def));
}
TweenHandle LocalJump(Transform* t, Vector3 end, float power, int jumps, TweenDef def) {
  return Hops(t, LocalPosition(), end, power, jumps, std::move(def));
}

TweenHandle Path(Transform* t, std::vector<Vector3> waypoints, TweenDef def, PathOptions options) {
  // The flag and the access must agree on the space: false goes with the world position, true with
  // the local one in LocalPath. The waypoints are taken by value, so moving them into the plugin
  // leaves a caller's own list intact unless it was moved in.
  return detail::MakeShortcut(t, Position(), detail::PathPlugin(std::move(waypoints), options, false), std::move(def), "Path");
}
TweenHandle LocalPath(Transform* t, std::vector<Vector3> waypoints, TweenDef def, PathOptions options) {
  return detail::MakeShortcut(t, LocalPosition(), detail::PathPlugin(std::move(waypoints), options, true), std::move(def),
                              "LocalPath");
}

}  // namespace engine::tween
