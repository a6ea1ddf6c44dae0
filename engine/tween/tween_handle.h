// TweenHandle and SequenceHandle: generational handles to tweens the manager owns.
//
// A handle is a slot index and a generation: it reads inactive as soon as its
// tween is killed, completes with auto-kill, or dies with its target, and after
// the engine that made it is gone. Every call on an inactive handle does nothing
// (queries answer false or 0), so keeping a handle across frames is always safe.
//
// Tweens inside a sequence are driven by their sequence: their handles answer
// queries, but control calls on them are refused with a log line.
//
// Setters change a tween until it starts (at its first update); ease, loops,
// callbacks and id may change later too. Each returns the handle, to chain.
// Safe to call from any tween callback.
#pragma once

#include <cstdint>

#include "engine/tween/tween_def.h"

namespace engine::tween {

class TweenManager;
namespace detail {
class TweenNode;
}

class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsActive() const;
  bool IsPlaying() const;          // active, not paused, not complete
  bool IsComplete() const;         // reached its end (kept only with autoKill false)
  explicit operator bool() const { return IsActive(); }

  // Control.
  void Kill(bool complete = false);  // complete: end values and onComplete first
  void Complete();                   // to the end; onComplete (auto-kill follows)
  void Pause();
  void Play();                       // onPlay when it was paused
  void Restart(bool includeDelay = true);
  void Rewind();                     // to the start values, paused
  void Goto(float seconds, bool andPlay = false);  // seconds past the delay, loops included

  // Time, in seconds past the delay. Duration(true) is infinite when looping forever.
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;  // 0..1
  int CompletedLoops() const;
  float Delay() const;

  // Options (see TweenDef).
  TweenHandle& SetEase(Ease ease, float overshoot = kEaseDefault, float period = kEaseDefault);
  TweenHandle& SetEase(const AnimationCurve& curve);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetId(TweenId id);
  TweenHandle& SetRelative(bool on = true);
  TweenHandle& SetSpeedBased(float unitsPerSecond);
  TweenHandle& SetUnscaled(bool on = true);
  TweenHandle& SetAutoKill(bool on);
  // Turns the tween into a From tween: jumps to its end value now and runs back
  // to the current one.
  TweenHandle& From();
  // Jumps to `value` now and runs from it to the end value (the value's kind must
  // be the tween's: From(1.0f) on a float tween, From(Vector3{...}) on a move).
  TweenHandle& From(const FromValue& value);

  TweenHandle& OnStart(TweenCallback cb);
  TweenHandle& OnPlay(TweenCallback cb);
  TweenHandle& OnUpdate(UpdateCallback cb);
  TweenHandle& OnStepComplete(TweenCallback cb);
  TweenHandle& OnComplete(TweenCallback cb);
  TweenHandle& OnKill(TweenCallback cb);

  bool operator==(const TweenHandle&) const = default;

 private:
  friend class SequenceHandle;
  detail::TweenNode* Node() const;          // null when inactive; for changing the node
  const detail::TweenNode* Peek(bool position = false) const;  // the same, for reading it (see the manager)
  detail::TweenNode* ControlNode(const char* what) const;  // null (and a log line) when nested
  TweenManager* Manager() const;

  friend class TweenManager;
  friend class detail::TweenNode;
  TweenHandle(uint32_t index, uint32_t generation, uint32_t owner) : index_(index), generation_(generation), owner_(owner) {}
  uint32_t index_ = 0, generation_ = 0, owner_ = 0;
};

// A sequence: children placed on a timeline. Append adds at the end, Join at the
// start of the item added last, Insert at a given time, Prepend at the start
// (moving everything later). Children must be fresh tweens (not started, not in
// another sequence); a child that loops forever plays once. Build it before its
// first update: a started sequence refuses new children with a log line.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle& Append(const TweenHandle& tween);
  SequenceHandle& Join(const TweenHandle& tween);
  SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
  SequenceHandle& Prepend(const TweenHandle& tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& PrependInterval(float seconds);
  SequenceHandle& AppendCallback(TweenCallback cb);
  SequenceHandle& InsertCallback(float atSeconds, TweenCallback cb);

 private:
  friend class TweenManager;
  explicit SequenceHandle(const TweenHandle& h) : TweenHandle(h) {}
};

}  // namespace engine::tween
