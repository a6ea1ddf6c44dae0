// TweenManager: the engine service that owns every tween and sequence.
//
// Game code creates tweens here (or through the shortcut functions), keeps the
// returned handles, and controls them by handle, by id or by target. The
// manager updates them once a frame in FramePhase::Tweens, in the order they
// were created (so of two tweens on one property the later one wins), with the
// scaled delta time, or the unscaled one for tweens that ask. It is a service of
// the engine, so tweens live across scene loads; a tween whose target is
// destroyed (its Ref reads empty) ends quietly: no callback, no write.
//
// Timing rules (the game chains its steps on them):
// - A tween starts at its first update: in the Tweens phase of the frame it was
//   created in, or of the next frame when created during that phase (from a
//   tween callback). It takes its start values when its delay is over.
//   A From tween jumps to its from value at once, at creation.
// - Duration 0 reaches the end value at its first update, with every callback.
// - Callbacks of one update run in this order: onPlay (first update), onStart,
//   onStepComplete of each loop crossed, onUpdate, onStepComplete of the last
//   loop, onComplete, onKill. Yoyo counts each direction as one loop.
// - Complete() and kill-with-completion play the tween to its end at once: end
//   values set, callbacks met on the way run (a sequence's inner callbacks and
//   its children's onComplete included), then onComplete. A tween that loops
//   forever completes at the end of its current loop.
// - Control by id or target reaches top-level tweens and sequences only; the
//   tweens inside a sequence follow their sequence.
// - Killing marks at once (handles read inactive, nothing more is written);
//   memory is reclaimed at the end of the next update. Everything here is safe
//   to call from tween callbacks.
// Capacity (SetCapacity) only reserves memory; there is no limit on tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_def.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_node.h"

namespace engine {
class Engine;
}

namespace engine::tween {

template <class V>
using Getter = std::function<V()>;
template <class V>
using Setter = std::function<void(V)>;

class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Any value through a getter and a setter: float, Vector2, Vector3, Color,
  // Quaternion (slerped). Give def.target when the setter touches an object, so
  // the tween ends with it. No setter: nothing is created (a log line).
  template <class V>
  TweenHandle To(std::type_identity_t<Getter<V>> getter, std::type_identity_t<Setter<V>> setter, V endValue,
                 TweenDef def = {});
  // An angle in degrees (an Euler z, say) that honours the rotate mode.
  TweenHandle ToAngle(Getter<float> getter, Setter<float> setter, float endDegrees, RotateMode mode, TweenDef def = {});
  // A value from `from` to `to`, handed to `onValue` at every update.
  TweenHandle Value(float from, float to, Setter<float> onValue, TweenDef def = {});
  // An empty sequence to fill through the handle.
  SequenceHandle Sequence(TweenDef def = {});
  // Runs `callback` after `delay` seconds (unscaled: also while time stands still).
  TweenHandle DelayedCall(float delay, TweenCallback callback, bool unscaled = false);

  // Control by id or by target; each answers how many tweens it reached.
  int Kill(const TweenId& id, bool complete = false);
  int KillTarget(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(const TweenId& id);
  int CompleteTarget(const Object* target);
  int Pause(const TweenId& id);
  int PauseTarget(const Object* target);
  int Play(const TweenId& id);
  int PlayTarget(const Object* target);
  int PlayingCount(const TweenId& id) const;
  int PlayingCountTarget(const Object* target) const;
  bool IsTweening(const Object* target) const { return PlayingCountTarget(target) > 0; }
  // Live top-level tweens and sequences (playing or not).
  int ActiveCount() const;

  // Reserves room for this many tweens and sequences (never a limit).
  void SetCapacity(int tweens, int sequences);
  Ease DefaultEase() const { return defaultEase_; }
  // The ease of tweens created afterwards that name none; Unset restores OutQuad.
  void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? kDefaultEase : ease; }

  // One frame: scaled and unscaled delta time. Called by the Tweens phase.
  void Update(float dt, float unscaledDt);

  Engine& engine() { return engine_; }

  // For the shortcut files: takes ownership of a built node and configures it.
  TweenHandle Adopt(std::unique_ptr<detail::TweenNode> node, const TweenDef& def);
  // The live node of `h`, to change it (its lane entry is dropped) or to read
  // it; `position` when the reader needs its position and loops, which the lane
  // keeps apart while it moves the node.
  detail::TweenNode* Resolve(const TweenHandle& h);
  const detail::TweenNode* Peek(const TweenHandle& h, bool position = false) const;
  uint32_t serial() const { return serial_; }

 private:
  struct Slot {
    std::unique_ptr<detail::TweenNode> node;
    uint32_t generation = 1;
  };
  template <class F>
  int ForMatching(F match, const std::function<void(detail::TweenNode&)>& action);
  template <class F>
  int CountMatching(F match) const;
  void Keep(size_t i, size_t& out);
  size_t MoveLane(size_t i, size_t count, size_t& out, double scaled, double unscaled);
  void FillLane(size_t i);
  void NoteDeaths();
  void SyncLane() const;
  void RetireLane();
  void Free(detail::TweenNode* node);
  friend uint32_t detail::LaneEpochNow(uint32_t owner);

  Engine& engine_;
  const uint32_t serial_;
  Ease defaultEase_ = kDefaultEase;
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is never used
  std::vector<uint32_t> free_;
  std::vector<detail::TweenNode*> active_;  // top-level nodes in creation order
  std::vector<detail::TweenNode*> dead_;    // killed during an update, freed at its end
  std::vector<detail::LaneEntry> lane_;     // beside active_: plain tweens moved in place
  std::vector<detail::LaneTiming> laneTiming_;
  std::vector<uint32_t> laneEpochs_;        // beside lane_: the epoch each entry was filled in
  uint32_t epoch_ = 1;                      // entries of an older epoch are void (never 0)
  mutable bool laneAhead_ = false;          // some entries moved past their node
  size_t laneOut_ = 0, laneAt_ = 0;         // see SyncLane
  uint64_t seenDeaths_ = 0;                 // the object table's deaths when last looked at
  bool updating_ = false;
};

extern template TweenHandle TweenManager::To<float>(std::type_identity_t<Getter<float>>, std::type_identity_t<Setter<float>>,
                                                    float, TweenDef);
extern template TweenHandle TweenManager::To<Vector2>(std::type_identity_t<Getter<Vector2>>,
                                                      std::type_identity_t<Setter<Vector2>>, Vector2, TweenDef);
extern template TweenHandle TweenManager::To<Vector3>(std::type_identity_t<Getter<Vector3>>,
                                                      std::type_identity_t<Setter<Vector3>>, Vector3, TweenDef);
extern template TweenHandle TweenManager::To<Color>(std::type_identity_t<Getter<Color>>, std::type_identity_t<Setter<Color>>,
                                                    Color, TweenDef);
extern template TweenHandle TweenManager::To<Quaternion>(std::type_identity_t<Getter<Quaternion>>,
                                                         std::type_identity_t<Setter<Quaternion>>, Quaternion, TweenDef);

// The manager of the current engine. Installs the tween part (with a warning)
// when nobody did, so a call never lands on nothing.
TweenManager& Tweens();

}  // namespace engine::tween
