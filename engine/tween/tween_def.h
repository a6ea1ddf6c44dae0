// Definitions of tweens and sequences: everything a tween is told at creation.
//
//   Tweens().To<float>(get, set, 1.0f, {.duration = 0.3f, .ease = Ease::OutBack,
//                                       .onComplete = [] { ... }});
//
// Fields are in the order designated initialisers must follow. Every field can
// also be changed through the handle until the tween starts (TweenHandle::Set...).
// A sequence takes the same definition; it ignores duration, relative, from and
// speed (its length comes from its content) and its unset ease is Linear.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine::tween {

class TweenHandle;

// How a tween repeats. Each loop is one pass; with Yoyo each direction counts as
// one loop (2 loops: there and back). Incremental adds the change of one pass to
// every following pass (sequences repeat Incremental as Restart).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// How a rotation reaches its end angles.
//   Shortest   each angle takes the shorter way round (never more than 180 degrees)
//   Beyond360  the end angles as given: 0 to -360 is one full clockwise turn
//   Relative   the given angles are added to the current ones (full turns kept)
enum class RotateMode : uint8_t { Shortest, Beyond360, Relative };

// Identifies tweens for control by id: a string, an int, or an object.
class TweenId {
 public:
  TweenId() = default;
  TweenId(const char* s) : value_(std::string(s ? s : "")) {}
  TweenId(std::string s) : value_(std::move(s)) {}
  TweenId(int i) : value_(i) {}
  TweenId(const Object* o) : value_(o ? o->handle() : Handle{}) {}
  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool operator==(const TweenId&) const = default;

 private:
  std::variant<std::monostate, std::string, int, Handle> value_;
};

// A start value given to a tween (From with a value): the tween jumps to it at
// once and runs from it to its end value.
using FromValue = std::variant<float, Vector2, Vector3, Color, Quaternion>;

using TweenCallback = std::function<void()>;

// The update callback gets the tween's handle (elapsed fraction, loops, ...);
// a callback without arguments is accepted as well.
class UpdateCallback {
 public:
  UpdateCallback() = default;
  UpdateCallback(std::nullptr_t) {}
  template <class F>
    requires std::invocable<F&, const TweenHandle&>
  UpdateCallback(F f) : fn_(std::move(f)) {}
  template <class F>
    requires(std::invocable<F&> && !std::invocable<F&, const TweenHandle&>)
  UpdateCallback(F f) : fn_([g = std::move(f)](const TweenHandle&) mutable { g(); }) {}
  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(const TweenHandle& h) const { fn_(h); }

 private:
  std::function<void(const TweenHandle&)> fn_;
};

struct TweenDef {
  float duration = 0.0f;               // seconds of one loop; 0 reaches the end value at its first update
  Ease ease = Ease::Unset;             // Unset: the manager's default ease (OutQuad)
  float overshoot = kEaseDefault;      // Back overshoot, Elastic amplitude, Flash count (see ease.h)
  float period = kEaseDefault;         // Elastic period, Flash fade
  std::optional<AnimationCurve> curve{}; // eases with this curve instead of `ease`
  float delay = 0.0f;                  // seconds before the start (a sequence waits it every loop)
  int loops = 1;                       // -1 repeats forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;               // the end value is added to the start value
  bool from = false;                   // swap: jump to the end value now, tween back to the current one
  std::optional<FromValue> fromValue{}; // jump to this value now, tween from it to the end value
  std::optional<float> speed{};          // units per second; the duration follows from the distance
  bool unscaled = false;               // advances with unscaled time (runs at time scale 0)
  bool autoKill = true;                // false keeps a completed tween for Restart, Rewind, Goto
  bool paused = false;                 // created paused; Play starts it
  TweenId id{};
  Ref<Object> target{};                 // what the tween animates: control by target, and a destroyed
                                       // target ends the tween quietly (shortcuts set it themselves)
  TweenCallback onStart{};               // once, when the delay is over and the start values are taken
  TweenCallback onPlay{};                // each time it starts playing (first update, Play, Restart)
  UpdateCallback onUpdate{};             // every update after the values are set
  TweenCallback onStepComplete{};        // at the end of every loop
  TweenCallback onComplete{};            // once, at the end of the last loop (or when completed)
  TweenCallback onKill{};                // when it is killed or auto-killed (not when its target died)
};

// Path tweens: the current position is the first point of the path.
enum class PathType { Linear, CatmullRom };
struct PathOptions {
  PathType type = PathType::Linear;
  bool closed = false;                 // adds a last segment back to the first point
  int resolution = 10;                 // samples per curved segment for the constant-speed table
  std::optional<float> lookAhead{};      // fraction of the path ahead that the object's right (+x) faces
};

}  // namespace engine::tween
