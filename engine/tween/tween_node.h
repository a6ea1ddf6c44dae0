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
//
// Layout: what an update reads sits first; callbacks, id and curve live in a
// separate block made only for nodes that have them. A move that stays inside
// the pass under way takes a short path without divisions or loop bookkeeping.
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
struct LaneEntry;
struct LaneEase;
struct LaneTiming;

// What most tweens do without: callbacks, id, curve, speed.
struct NodeExtras {
  TweenCallback onStart, onPlay, onStepComplete, onComplete, onKill;
  UpdateCallback onUpdate;
  TweenId id;
  std::shared_ptr<const AnimationCurve> curve;
  std::optional<float> speed;
};

// The object table Refs resolve through while the manager updates (saves the
// lookup of the current engine for every write); null outside updates.
extern ObjectTable* g_updateTable;

// The lane epoch of the manager now updating, once it has taken note of any
// object destroyed since it last looked, when that manager is `owner` (its
// serial); 0 otherwise, as outside updates (no lane moves).
uint32_t LaneEpochNow(uint32_t owner);

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  // Options from the definition; `fallbackEase` stands in for Ease::Unset.
  void Configure(const TweenDef& def, Ease fallbackEase);
  void SetEase(Ease ease, float overshoot, float period, Ease fallbackEase);
  void SetCurve(const AnimationCurve& curve);

  // Moves to `position` (seconds since creation, delay included). `fire` runs the
  // callbacks met on the way; false moves silently (Goto, rewinds).
  void Seek(double position, bool fire) {
    if (Bit(kFast) && position >= passStart_ && position < passEnd_ && !Bit(kKilled)) SeekInPass(position, fire);
    else SeekSlow(position, fire);
  }
  // One update of a top-level node: onPlay the first time, then Seek(pos + dt).
  void Advance(float dt) {
    if (!Bit(kPlayFired) && !FirePlayOnce()) return;
    Seek(pos_ + static_cast<double>(dt), true);
  }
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
  bool AtStart() const { return pos_ == 0.0 && !applied_ && !Bit(kComplete); }
  // Already shown at `position` (an end reached counts only once complete).
  bool At(double position) const { return applied_ && pos_ == position && (Bit(kComplete) || position < Span()); }

  // Marks the node (and a sequence's children) dead; onKill runs when `fire`.
  void MarkKilled(bool fire);
  // The target is gone: dead, without any callback.
  void DieQuietly();

  double Span() const { return loops_ < 0 ? std::numeric_limits<double>::infinity() : delay_ + cycle_ * loops_; }
  double cycle() const { return cycle_; }
  double delay() const { return delay_; }
  double position() const { return pos_; }
  int loops() const { return loops_; }
  int CompletedLoops() const;
  double ElapsedInCycle() const;

  bool killed() const { return Bit(kKilled); }
  bool complete() const { return Bit(kComplete); }
  bool playing() const { return Bit(kPlaying); }
  bool started() const { return started_; }
  bool setUp() const { return setUp_; }
  bool unscaled() const { return Bit(kUnscaled); }
  bool IsSequence() const { return isSequence_; }
  SequenceNode* parent() const { return parent_; }
  const TweenId& id() const;
  Handle target() const { return target_; }
  bool HasTarget() const { return static_cast<bool>(target_); }
  // The live target, or null (also when it has none).
  Object* ResolveTarget() const {
    if (!target_) return nullptr;
    ObjectTable* table = g_updateTable ? g_updateTable : CurrentObjectTable();
    return table ? table->Resolve(target_) : nullptr;
  }
  bool TargetGone() const { return HasTarget() && !ResolveTarget(); }

  void SetPlaying(bool on) { SetBit(kPlaying, on); }
  // Starts playing: onPlay when it was not playing.
  void Play();
  void SetParent(SequenceNode* p) {
    parent_ = p;
    SetBit(kNested, p != nullptr);
  }
  // A sequence keeps its delay as a lead-in of every loop.
  virtual void SetDelay(double d);
  virtual double DelayOption() const { return delay_; }
  void SetLoops(int loops, LoopType type);
  void SetId(TweenId id) { extras().id = std::move(id); }
  void SetTarget(Handle h) { target_ = h; }
  void SetUnscaled(bool on) { SetBit(kUnscaled, on); }
  void SetAutoKill(bool on) { autoKill_ = on; }
  void SetRelative(bool on) { relative_ = on; }
  void SetFrom(bool on) { from_ = on; }
  void SetSpeed(std::optional<float> s);
  void SetSlot(uint32_t index, uint32_t generation, uint32_t owner) { slot_ = index; generation_ = generation; owner_ = owner; }
  uint32_t slot() const { return slot_; }
  uint32_t owner() const { return owner_; }
  TweenHandle handle() const;

  // Callbacks, id and curve (made on first use).
  NodeExtras& extras();

  // For the manager's lane: fills `e` when this is a plain tween (no callbacks,
  // curve, speed or id; not nested; set up, playing, inside a pass, no
  // incremental shift) of a field of `target`, its live transform; false when
  // it must take its own path.
  bool FillLane(LaneEntry& e, LaneTiming& x, Object* target) const;
  // Takes back the state the lane moved it to.
  void LeaveLane(const LaneEntry& e, const LaneTiming& x);
  // The same for a sequence's child, which the lane moves only inside the pass
  // under way and which keeps its own position (see MovedInLane).
  bool FillChildLane(LaneEntry& e, LaneEase& x, Object* target) const;
  // A child's lane move to `position`, inside its pass: what its short path
  // would leave in the node (the value is written by the lane).
  void MovedInLane(double position) { pos_ = position; }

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
  // The value side of FillLane and FillChildLane.
  virtual bool FillLaneValues(LaneEntry& /*e*/, Object* /*target*/) const { return false; }
  // The node was marked dead (sequences mark their children).
  virtual void OnKilled(bool /*fire*/) {}

 public:
  // Takes a start value (From with a value); false when the kind or type does not fit.
  virtual bool AcceptFromValue(const FromValue& /*value*/) { return false; }

 protected:

  // Runs a callback; false when the callback ended or re-seeked this node.
  bool Fire(TweenCallback NodeExtras::*which, uint32_t serial);
  bool Fire(const TweenCallback& cb, uint32_t serial);
  bool FireUpdate(uint32_t serial);
  bool Stale(uint32_t serial) const { return Bit(kKilled) || serial != seekSerial_; }
  uint32_t CurrentSerial() const { return seekSerial_; }
  static void Invoke(const TweenCallback& cb);
  // Progress of the ease at fraction f of a pass.
  float EaseAt(float f) const {
    if (Bit(kCurve)) return extras_->curve->Evaluate(f);
    if (!(f > 0.0f)) return 0.0f;
    if (f >= 1.0f) return easeEnd_;
    return EaseInline(static_cast<Ease>(ease_), easeFn_, f, overshoot_, period_);
  }
  // Linear without a curve: progress equals the fraction (kept exact in double).
  bool LinearEase() const { return !Bit(kCurve) && static_cast<Ease>(ease_) == Ease::Linear; }
  bool Mirrored(int64_t cycle) const { return loopType_ == LoopType::Yoyo && (cycle & 1) != 0; }
  int64_t IncrementSteps(int64_t cycle) const { return loopType_ == LoopType::Incremental ? cycle : 0; }
  // Fraction of a pass `inCycle` seconds into it (1 for a pass of no length).
  float PassFraction(double inCycle) const { return invCycle_ > 0.0 ? static_cast<float>(inCycle * invCycle_) : 1.0f; }
  LoopType loopType() const { return loopType_; }
  bool relative() const { return relative_; }
  bool from() const { return from_; }
  void SetCycle(double c);

 private:
  // The short path: the move stays inside the pass already under way.
  void SeekInPass(double to, bool fire) {
    const uint32_t serial = seekSerial_;  // a callback that re-seeks moves it on
    pos_ = to;
    ApplyCycle(appliedCycle_, to - passStart_, fire);
    if (fire && extras_ && extras_->onUpdate && !Stale(serial)) FireUpdate(serial);
  }
  void SeekSlow(double position, bool fire);
  bool FirePlayOnce();
  bool EnsureSetUp();
  bool EnterCycles(int64_t fromCycle, int64_t toCycle, bool fire, uint32_t serial);
  void Finish(bool fire, uint32_t serial);
  void ShowPass(int64_t pass, double inCycle, bool fire);
  bool FillLaneEntry(LaneEntry& e, LaneEase& x, Object* target) const;

  // Bits of bits_. kFast: the short path applies (set up, started, inside a
  // pass). kNested: inside a sequence (parent_ set).
  enum Bits : uint8_t {
    kFast = 1, kPlaying = 2, kPlayFired = 4, kNested = 8, kKilled = 16, kComplete = 32, kUnscaled = 64, kCurve = 128
  };
  bool Bit(uint8_t b) const { return (bits_ & b) != 0; }
  void SetBit(uint8_t b, bool on) { bits_ = on ? static_cast<uint8_t>(bits_ | b) : static_cast<uint8_t>(bits_ & ~b); }

 public:
  // What the manager's update loop asks, in one test each.
  bool Runnable() const { return (bits_ & (kPlaying | kNested | kKilled | kComplete)) == kPlaying; }
  bool Gone() const { return (bits_ & (kNested | kKilled)) != 0; }

 private:
  // Layout matters: an update reads the first two cache lines (with the vtable)
  // and the first fields of the derived class, which begin right after the
  // 24 bytes of cold fields at the end. Keep the base at 144 bytes.
  double pos_ = 0.0;
  double passStart_ = 0.0, passEnd_ = 0.0;  // the pass under way, for the short path
  double invCycle_ = 0.0;
  EaseFn easeFn_ = nullptr;
  Handle target_;
  // Second line.
  float overshoot_ = 0.0f, period_ = 0.0f;
  int64_t appliedCycle_ = 0;
  SequenceNode* parent_ = nullptr;
  std::unique_ptr<NodeExtras> extras_;
  uint32_t seekSerial_ = 0;
  float easeEnd_ = 1.0f;
  int loops_ = 1;
  uint32_t slot_ = 0;
  LoopType loopType_ = LoopType::Restart;
  uint8_t bits_ = kPlaying;  // the states an update tests, in one byte (see Bits)
  bool applied_ = false;     // a pass has been shown since the last rewind
  bool setUp_ = false, started_ = false;
  bool relative_ = false, from_ = false, autoKill_ = true;
  const bool isSequence_;
  uint8_t ease_ = static_cast<uint8_t>(Ease::Linear);  // the Ease of easeFn_
  // Cold.
  double cycle_ = 0.0;
  double delay_ = 0.0;
  uint32_t generation_ = 0, owner_ = 0;
};

}  // namespace detail
}  // namespace engine::tween
