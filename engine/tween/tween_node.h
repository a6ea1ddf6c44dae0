// TweenNode: the running state of one tween or sequence (internal to the part;
// game code holds TweenHandle).
//
// A node lives on a timeline of its own: position 0 is its creation, then its
// delay, then `loops` passes of `cycle` seconds. Seek(position) moves it to any
// point of that timeline and makes every value, loop and callback agree with it,
// so an update is Seek(position + dt) and a sequence drives a child by seeking it
// to its own position: time is never dropped at a loop or step boundary.
//
// Callbacks may do anything (kill this node, restart it, kill its target, create
// tweens): every Seek takes a serial number, and once a callback has killed the
// node or started another Seek on it, the outer Seek stops where it is.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/tween_def.h"

namespace engine::tween {

class TweenManager;

namespace detail {

class SequenceNode;

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  // Options from the definition; `fallbackEase` stands in for Ease::Unset.
  void Configure(const TweenDef& def, Ease fallbackEase);
  void SetEase(Ease ease, float overshoot, float period, Ease fallbackEase);
  void SetCurve(const AnimationCurve& curve);

  // Moves to `position` (seconds since creation, delay included). `fire` runs the
  // callbacks met on the way; false moves silently (Goto, rewinds).
  void Seek(double position, bool fire);
  // One update of a top-level node: onPlay the first time, then Seek(pos + dt).
  void Advance(float dt);
  // Takes the start values now (From tweens show their from value at creation).
  void SetUpNow();
  // Goes to the end: the end of the last loop, or of the current one when it loops
  // forever; runs the callbacks met on the way and onComplete.
  void CompleteNow();
  // Back to the start of the timeline without callbacks (values at their start).
  void RewindNow();
  // RewindNow, then playing (onPlay when it was not playing).
  void Restart(bool includeDelay);
  // Never shown since the last rewind.
  bool AtStart() const;
  // Already shown at `position` (an end reached counts only once complete).
  bool At(double position) const;

  // Marks the node (and a sequence's children) dead; onKill runs when `fire`.
  void MarkKilled(bool fire);
  // The target is gone: dead, without any callback.
  void DieQuietly();

  double Span() const;            // delay + cycle * loops (infinite when looping forever)
  double cycle() const { return cycle_; }
  double delay() const { return delay_; }
  double position() const { return pos_; }
  int loops() const { return loops_; }
  int CompletedLoops() const;
  double ElapsedInCycle() const;

  bool killed() const { return killed_; }
  bool complete() const { return complete_; }
  bool playing() const { return playing_; }
  bool started() const { return started_; }
  bool setUp() const { return setUp_; }
  bool unscaled() const { return unscaled_; }
  bool autoKill() const { return autoKill_; }
  bool IsSequence() const { return isSequence_; }
  SequenceNode* parent() const { return parent_; }
  const TweenId& id() const { return id_; }
  Handle target() const { return target_; }
  bool HasTarget() const { return static_cast<bool>(target_); }
  // The live target, or null (also when it has none).
  Object* ResolveTarget() const;
  bool TargetGone() const { return HasTarget() && !ResolveTarget(); }

  void SetPlaying(bool on) { playing_ = on; }
  // Starts playing: onPlay when it was not playing.
  void Play();
  void SetParent(SequenceNode* p) { parent_ = p; }
  // A sequence keeps its delay as a lead-in of every loop.
  virtual void SetDelay(double d) { delay_ = d < 0 ? 0 : d; }
  virtual double DelayOption() const { return delay_; }
  void SetLoops(int loops, LoopType type);
  void SetId(TweenId id) { id_ = std::move(id); }
  void SetTarget(Handle h) { target_ = h; }
  void SetUnscaled(bool on) { unscaled_ = on; }
  void SetAutoKill(bool on) { autoKill_ = on; }
  void SetRelative(bool on) { relative_ = on; }
  void SetFrom(bool on) { from_ = on; }
  void SetSpeed(std::optional<float> s) { speed_ = s; }
  void SetSlot(uint32_t index, uint32_t generation, uint32_t owner) { slot_ = index; generation_ = generation; owner_ = owner; }
  uint32_t slot() const { return slot_; }
  TweenHandle handle() const;

  TweenCallback onStart, onPlay, onStepComplete, onComplete, onKill;
  UpdateCallback onUpdate;

 protected:
  explicit TweenNode(bool isSequence) : isSequence_(isSequence) {}

  // Takes the start values from the (live) target; false when it cannot start.
  virtual bool Setup(Object* target) = 0;
  // Shows pass `cycle` at `inCycle` seconds into it.
  virtual void ApplyCycle(int64_t cycle, double inCycle, bool fire) = 0;
  // A new pass begins (restart loops rewind what they drive).
  virtual void BeginCycle(int64_t /*cycle*/) {}
  // Shows the start of the first pass silently (sequences rewind their children).
  virtual void RewindContent();
  // Distance covered by one pass, for speed-based tweens.
  virtual double Distance() const { return 0.0; }
  // The node was marked dead (sequences mark their children).
  virtual void OnKilled(bool /*fire*/) {}

  // Runs a callback; false when the callback ended or re-seeked this node.
  bool Fire(const TweenCallback& cb, uint32_t serial);
  bool FireUpdate(uint32_t serial);
  bool Stale(uint32_t serial) const { return killed_ || serial != seekSerial_; }
  uint32_t CurrentSerial() const { return seekSerial_; }
  static void Invoke(const TweenCallback& cb);
  // Progress of the ease at fraction f of a pass.
  float EaseAt(float f) const;
  // Linear without a curve: progress equals the fraction (kept exact in double).
  bool LinearEase() const { return !curve_ && easeFn_ == EaseFunction(Ease::Linear); }
  bool Mirrored(int64_t cycle) const { return loopType_ == LoopType::Yoyo && (cycle & 1) != 0; }
  int64_t IncrementSteps(int64_t cycle) const { return loopType_ == LoopType::Incremental ? cycle : 0; }
  LoopType loopType() const { return loopType_; }
  bool relative() const { return relative_; }
  bool from() const { return from_; }
  void SetCycle(double c) { cycle_ = c < 0 ? 0 : c; }

 private:
  bool EnsureSetUp();
  bool EnterCycles(int64_t fromCycle, int64_t toCycle, bool fire, uint32_t serial);
  void Finish(bool fire, uint32_t serial);

  // Options.
  double delay_ = 0.0;
  double cycle_ = 0.0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  detail::EaseFn easeFn_ = nullptr;
  float overshoot_ = 0.0f, period_ = 0.0f, easeEnd_ = 1.0f;
  std::shared_ptr<const AnimationCurve> curve_;
  std::optional<float> speed_;
  bool relative_ = false, from_ = false, unscaled_ = false, autoKill_ = true;
  const bool isSequence_;
  TweenId id_;
  Handle target_;
  SequenceNode* parent_ = nullptr;
  uint32_t slot_ = 0, generation_ = 0, owner_ = 0;

  // State.
  double pos_ = 0.0;
  int64_t appliedCycle_ = 0;
  uint32_t seekSerial_ = 0;
  bool applied_ = false;  // a pass has been shown since the last rewind
  bool setUp_ = false, started_ = false, complete_ = false;
  bool playing_ = true, playFired_ = false, killed_ = false;
};

}  // namespace detail
}  // namespace engine::tween
