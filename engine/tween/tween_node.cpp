/*
 * Turns a position in time into a pass and a place inside it, shows that through ApplyCycle and
 * fires the callbacks on the way. A node is configured first and reads its target only when
 * EnsureSetUp runs. SeekSlow handles delays, pass changes and the end; when it stops inside a pass
 * it sets kFast, which FillLaneEntry requires before copying the node into a lane. LeaveLane
 * brings the lane's progress back. Callbacks may move or kill the node that fires them, so the
 * code compares a serial after each one and stops when it is stale.
 */
#include "engine/tween/tween_node.h"

#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tweener.h"

namespace engine::tween::detail {

ObjectTable* g_updateTable = nullptr;

// The layout note in the header: hot fields on the first two lines, the derived
// class's first fields on the third (checked on 64-bit targets).
static_assert(sizeof(void*) != 8 || sizeof(TweenNode) <= 144, "TweenNode grew past its cache lines");

namespace {

// Decides whether a NodeExtras is allocated at all. A speed counts as soon as it is set, even to
// 0, so that set-up can warn about it.
bool HasExtras(const TweenDef& def) {
  return def.onStart || def.onPlay || def.onUpdate || def.onStepComplete || def.onComplete || def.onKill ||
         !def.id.empty() || def.curve || def.speed;
}

}  // namespace

void TweenNode::Configure(const TweenDef& def, Ease fallbackEase) {
  SetCycle(def.duration);
  SetDelay(def.delay);
  SetLoops(def.loops, def.loopType);
  SetEase(def.ease, def.overshoot, def.period, fallbackEase);
  relative_ = def.relative;
  from_ = def.from;
  SetBit(kUnscaled, def.unscaled);
  autoKill_ = def.autoKill;
  SetBit(kPlaying, !def.paused);
  target_ = def.target.handle();
  if (!HasExtras(def)) return;
  NodeExtras& x = extras();
  // Has to follow SetEase above, which clears kCurve and drops any stored curve.
  if (def.curve) SetCurve(*def.curve);
  x.speed = def.speed;
  x.id = def.id;
  x.onStart = def.onStart;
  x.onPlay = def.onPlay;
  x.onUpdate = def.onUpdate;
  x.onStepComplete = def.onStepComplete;
  x.onComplete = def.onComplete;
  x.onKill = def.onKill;
}

// Creates the extras on first use. Having them, even empty, keeps the node out of the lanes,
// because FillLaneEntry refuses such nodes.
NodeExtras& TweenNode::extras() {
  if (!extras_) extras_ = std::make_unique<NodeExtras>();
  return *extras_;
}

const TweenId& TweenNode::id() const {
  static const TweenId kNone;
  return extras_ ? extras_->id : kNone;
}

void TweenNode::SetEase(Ease ease, float overshoot, float period, Ease fallbackEase) {
  if (ease == Ease::Unset) ease = fallbackEase;
  // Settles the default overshoot and period in place, before they are stored and before the end
  // value is worked out from the overshoot.
  ResolveEaseParams(ease, overshoot, period);
  easeFn_ = EaseFunction(ease);
  ease_ = static_cast<uint8_t>(ease);
  overshoot_ = overshoot;
  period_ = period;
  easeEnd_ = EaseEndValue(ease, overshoot);
  SetBit(kCurve, false);
  if (extras_) extras_->curve.reset();
}

void TweenNode::SetCurve(const AnimationCurve& curve) {
  if (curve.empty()) {
    LogWarning("TWEEN: an ease curve without keys; the tween eases linearly");
    SetEase(Ease::Linear, kEaseDefault, kEaseDefault, Ease::Linear);
    return;
  }
  // The node keeps its own copy of the curve, so later changes to the caller's curve do not reach
  // it.
  extras().curve = std::make_shared<const AnimationCurve>(curve);
  SetBit(kCurve, true);
}

void TweenNode::SetLoops(int loops, LoopType type) {
  // Any negative count becomes -1, meaning endless, and 0 becomes 1: -5 gives -1, 0 gives 1, 3
  // stays 3. Clearing kFast sends the next move through SeekSlow, since the stored pass limits may
  // no longer hold.
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  SetBit(kFast, false);
}

void TweenNode::SetDelay(double d) {
  delay_ = d < 0 ? 0 : d;
  SetBit(kFast, false);
}

void TweenNode::SetCycle(double c) {
  // The comparison is also false for NaN, which therefore becomes 0. The inverse is 0 for an empty
  // cycle, so nothing divides by zero.
  cycle_ = c > 0.0 ? c : 0.0;
  invCycle_ = cycle_ > 0.0 ? 1.0 / cycle_ : 0.0;
  SetBit(kFast, false);
}

void TweenNode::SetSpeed(std::optional<float> s) {
  // Clearing the speed of a node without extras does not allocate any.
  if (s || extras_) extras().speed = s;
}

int TweenNode::CompletedLoops() const {
  if (Bit(kComplete) && loops_ > 0) return loops_;
  const double t = pos_ - delay_;
  if (t <= 0.0 || cycle_ <= 0.0) return 0;
  const double n = std::floor(t / cycle_);
  // Held at the loop count. With no delay and a cycle of 0.5, a position of 2.25 gives 4 finished
  // loops.
  return loops_ > 0 && n > loops_ ? loops_ : static_cast<int>(n);
}

double TweenNode::ElapsedInCycle() const {
  const double t = pos_ - delay_;
  if (t <= 0.0 || cycle_ <= 0.0) return 0.0;
  // At the very end the formula below would wrap to 0, for example 1.0 with a cycle of 0.5, so a
  // completed tween reports a full cycle.
  if (Bit(kComplete)) return cycle_;
  return t - std::floor(t / cycle_) * cycle_;
}

// What both lanes need: a plain tween inside a pass that its short path takes
// (no callbacks, curve, speed or id; no incremental shift) of a field of `target`.
bool TweenNode::FillLaneEntry(LaneEntry& e, LaneEase& x, Object* target) const {
  // kFast vouches that the stored pass limits are current. FillLaneValues comes last because it
  // writes to `e`, which should happen only for a node that passed the other checks.
  if (isSequence_ || extras_ || !Bit(kFast) || Bit(kKilled) || !target_ || IncrementSteps(appliedCycle_) != 0 ||
      !FillLaneValues(e, target))
    return false;
  e.pos = pos_;
  e.passStart = passStart_;
  e.passEnd = passEnd_;
  e.invCycle = invCycle_;
  e.ease = static_cast<Ease>(ease_);
  e.mirror = Mirrored(appliedCycle_) ? 1.0f : 0.0f;
  e.unscaled = Bit(kUnscaled);
  x.fn = easeFn_;
  x.overshoot = overshoot_;
  x.period = period_;
  x.end = easeEnd_;
  return true;
}

bool TweenNode::FillLane(LaneEntry& e, LaneTiming& x, Object* target) const {
  // A node whose onPlay is still due stays out, so that its own path can fire it.
  if (!Runnable() || !Bit(kPlayFired) || !FillLaneEntry(e, x.ease, target)) return false;
  x.yoyo = loopType_ == LoopType::Yoyo;
  // An incremental tween shifts its values with each pass, so it may not move to another pass
  // inside the lane.
  x.crosses = loopType_ != LoopType::Incremental;
  x.delay = delay_;
  x.cycle = cycle_;
  x.span = Span();
  x.pass = appliedCycle_;
  x.last = loops_ < 0 ? std::numeric_limits<int64_t>::max() : loops_ - 1;
  return true;
}

bool TweenNode::FillChildLane(LaneEntry& e, LaneEase& x, Object* target) const {
  // A child gets no LaneTiming, so EnterLanePass cannot carry it into another pass.
  return Bit(kNested) && !Bit(kComplete) && FillLaneEntry(e, x, target);
}

bool EnterLanePass(LaneEntry& e, LaneTiming& x, double to, double& inPass) {
  // False leaves the move to the caller: still inside the pass, at or past the end, or a NaN time,
  // which fails these negated comparisons.
  if (!x.crosses || !(to >= e.passEnd) || !(to < x.span)) return false;
  const double t = to - x.delay;
  const double passes = std::floor(t * e.invCycle);
  const int64_t pass = passes >= static_cast<double>(x.last) ? x.last : static_cast<int64_t>(passes);
  if (pass <= x.pass) return false;
  // Same steps as in SeekSlow, so both paths round alike. With delay 0.1, cycle 0.3 and `to` 0.75,
  // t is 0.65, the pass is 2, and 0.05 lies inside it; the pass runs from 0.7 to 1.0 unmirrored.
  inPass = t - static_cast<double>(pass) * x.cycle;
  if (inPass > x.cycle) inPass = x.cycle;
  if (inPass < 0.0) inPass = 0.0;
  x.pass = pass;
  e.passStart = x.delay + x.cycle * static_cast<double>(pass);
  e.passEnd = e.passStart + x.cycle;
  e.mirror = x.yoyo && (pass & 1) != 0 ? 1.0f : 0.0f;
  return true;
}

void TweenNode::LeaveLane(const LaneEntry& e, const LaneTiming& x) {
  pos_ = e.pos;
  appliedCycle_ = x.pass;
  passStart_ = e.passStart;
  passEnd_ = e.passEnd;
}

TweenHandle TweenNode::handle() const { return TweenHandle(slot_, generation_, owner_); }

void TweenNode::Invoke(const TweenCallback& cb) {
  if (!cb) return;
  TweenCallback call = cb;  // the callback may replace its own slot
  // An exception is logged and goes no further, so one bad callback does not end the update of the
  // others.
  try {
    call();
  } catch (const std::exception& e) {
    LogError(std::string("TWEEN: a tween callback threw: ") + e.what());
  } catch (...) {
    LogError("TWEEN: a tween callback threw");
  }
}

bool TweenNode::Fire(const TweenCallback& cb, uint32_t serial) {
  Invoke(cb);
  // False means the callback moved or ended this node; the caller must return without touching its
  // state again.
  return !Stale(serial);
}

bool TweenNode::Fire(TweenCallback NodeExtras::*which, uint32_t serial) {
  if (extras_ && extras_.get()->*which) Invoke(extras_.get()->*which);
  return !Stale(serial);
}

bool TweenNode::FireUpdate(uint32_t serial) {
  if (!extras_ || !extras_->onUpdate) return !Stale(serial);
  UpdateCallback call = extras_->onUpdate;
  try {
    call(handle());
  } catch (const std::exception& e) {
    LogError(std::string("TWEEN: a tween update callback threw: ") + e.what());
  } catch (...) {
    LogError("TWEEN: a tween update callback threw");
  }
  return !Stale(serial);
}

bool TweenNode::FirePlayOnce() {
  // Set before the call, so a Play from inside the callback does not count this as the first one.
  // The result is also false if onPlay paused the tween.
  SetBit(kPlayFired, true);
  return Fire(&NodeExtras::onPlay, seekSerial_) && Bit(kPlaying);
}

bool TweenNode::EnsureSetUp() {
  if (setUp_) return true;
  Object* target = nullptr;
  if (HasTarget()) {
    target = ResolveTarget();
    if (!target) {
      DieQuietly();
      return false;
    }
  }
  // Comes before the speed block, because Distance needs the values taken here.
  if (!Setup(target)) {
    DieQuietly();
    return false;
  }
  if (extras_ && extras_->speed) {
    const float speed = *extras_->speed;
    if (speed > 0.0f) {
      SetCycle(Distance() / speed);
    } else {
      LogWarning("TWEEN: a speed-based tween needs a speed above 0; it ends at once");
      SetCycle(0.0);
    }
  }
  // Checked after the speed, which can itself bring the cycle to 0. An endless count of -1 would
  // make SeekSlow's zero-length branch show pass -2.
  if (cycle_ <= 0.0 && loops_ < 0) {
    LogWarning("TWEEN: a tween of zero duration cannot loop forever; it plays once");
    loops_ = 1;
  }
  setUp_ = true;
  return true;
}

void TweenNode::SetUpNow() {
  if (Bit(kKilled) || setUp_) return;
  // Shows the start silently and leaves pos_, applied_ and started_ alone, so onStart still fires
  // at the first real move.
  if (EnsureSetUp()) ApplyCycle(0, 0.0, false);
}

// Shows a pass and remembers it, so later moves inside it take the short path.
void TweenNode::ShowPass(int64_t pass, double inCycle, bool fire) {
  ApplyCycle(pass, inCycle, fire);
  appliedCycle_ = pass;
  applied_ = true;
  passStart_ = delay_ + cycle_ * static_cast<double>(pass);
  passEnd_ = passStart_ + cycle_;
}

void TweenNode::SeekSlow(double to, bool fire) {
  if (Bit(kKilled)) return;
  SetBit(kFast, false);
  // A seek made inside a callback raises the serial again, which makes this outer one stale and
  // stops it.
  const uint32_t serial = ++seekSerial_;
  if (!(to > 0.0)) to = 0.0;
  const double from = pos_;
  if (to < delay_) {  // inside the delay: values at their start once they were taken
    pos_ = to;
    if (from >= delay_ && setUp_) RewindContent();
    applied_ = false;
    appliedCycle_ = 0;
    SetBit(kComplete, false);
    return;
  }
  if (!EnsureSetUp()) return;
  const double span = Span();
  // A finished tween asked to go to its end again does nothing, so its callbacks are not repeated.
  if (to >= span && Bit(kComplete)) return;
  if (!started_) {
    started_ = true;
    if (fire && !Fire(&NodeExtras::onStart, serial)) return;
  }
  if (to > span) to = span;
  pos_ = to;
  if (cycle_ <= 0.0) {  // zero-length passes: every loop ends at once
    ShowPass(loops_ - 1, 0.0, fire);
    if (Stale(serial) || (fire && !FireUpdate(serial))) return;
    // Fires one step fewer than there are loops, as Finish fires the last. Three loops give two
    // here and one there.
    for (int i = 0; i + 1 < loops_; ++i)
      if (fire && !Fire(&NodeExtras::onStepComplete, serial)) return;
    Finish(fire, serial);
    return;
  }
  const double t = to - delay_;
  const int64_t last = loops_ < 0 ? std::numeric_limits<int64_t>::max() : loops_ - 1;
  const double passes = std::floor(t * invCycle_);
  // Held at the last pass, so the exact end is the end of that pass and not the start of one that
  // does not exist. Two loops of 0.5 at 1.0 give pass 1 with 0.5 inside it.
  const int64_t toCycle = passes >= static_cast<double>(last) ? last : static_cast<int64_t>(passes);
  double toIn = t - static_cast<double>(toCycle) * cycle_;
  if (toIn > cycle_) toIn = cycle_;
  if (toIn < 0.0) toIn = 0.0;
  const int64_t fromCycle = applied_ ? appliedCycle_ : 0;
  // Moving backwards skips this, so it fires no step callbacks.
  if (toCycle > fromCycle && !EnterCycles(fromCycle, toCycle, fire, serial)) return;
  ShowPass(toCycle, toIn, fire);
  if (Stale(serial) || (fire && !FireUpdate(serial))) return;
  if (to >= span) {
    Finish(fire, serial);
  } else {
    SetBit(kComplete, false);
    // Set only after the callbacks have left the node alone; an earlier return keeps the next move
    // on this path.
    SetBit(kFast, true);
  }
}

// Ends the passes from `fromCycle` up to the one before `toCycle` and begins
// `toCycle`. Silent moves skip the passes in between.
bool TweenNode::EnterCycles(int64_t fromCycle, int64_t toCycle, bool fire, uint32_t serial) {
  if (applied_) {
    ApplyCycle(fromCycle, cycle_, fire);
    if (Stale(serial)) return false;
  }
  if (fire) {
    if (!Fire(&NodeExtras::onStepComplete, serial)) return false;
    // Going from pass 0 to 3 ends pass 0 above, then begins, shows and ends 1 and 2 here: three
    // step callbacks in one move.
    for (int64_t k = fromCycle + 1; k < toCycle; ++k) {
      BeginCycle(k);
      ApplyCycle(k, cycle_, fire);
      if (Stale(serial) || !Fire(&NodeExtras::onStepComplete, serial)) return false;
    }
  }
  BeginCycle(toCycle);
  return !Stale(serial);
}

void TweenNode::Finish(bool fire, uint32_t serial) {
  // Set before the callbacks, so they see a completed tween. One that restarts it makes the serial
  // stale, and the return below spares it from auto-kill.
  SetBit(kComplete, true);
  SetBit(kFast, false);
  if (fire && (!Fire(&NodeExtras::onStepComplete, serial) || !Fire(&NodeExtras::onComplete, serial))) return;
  if (parent_) return;  // a sequence keeps its children for its next loop
  SetBit(kPlaying, false);
  if (autoKill_) MarkKilled(fire);
}

void TweenNode::Play() {
  if (Bit(kKilled) || Bit(kPlaying) || Bit(kComplete)) return;
  SetBit(kPlaying, true);
  // If onPlay has not fired yet, it is left to FirePlayOnce, so the first start reports it once.
  if (Bit(kPlayFired)) Fire(&NodeExtras::onPlay, seekSerial_);
}

void TweenNode::CompleteNow() {
  if (Bit(kKilled)) return;
  if (TargetGone()) {
    DieQuietly();
    return;
  }
  if (!EnsureSetUp()) return;
  // Tested after set-up, which may have turned an endless count into 1.
  if (loops_ >= 0) {
    SeekSlow(Span(), true);
    return;
  }
  // Looping forever: the end of the pass under way is the end.
  SetBit(kFast, false);
  const uint32_t serial = ++seekSerial_;
  if (!started_) {
    started_ = true;
    if (!Fire(&NodeExtras::onStart, serial)) return;
  }
  const int64_t pass = applied_ ? appliedCycle_ : 0;
  ShowPass(pass, cycle_, true);
  // With a cycle of 0.5 and a position of 2.25, pass 4 is shown at its end and the position
  // becomes 2.5, so the two agree.
  pos_ = passEnd_;
  if (Stale(serial) || !FireUpdate(serial)) return;
  Finish(true, serial);
}

void TweenNode::RewindNow() {
  if (Bit(kKilled)) return;
  // Makes a move that is still waiting on a callback stop when control returns to it. The start
  // values stay taken, while clearing started_ below lets onStart fire again.
  ++seekSerial_;
  SetBit(kFast, false);
  if (setUp_) RewindContent();
  pos_ = 0.0;
  appliedCycle_ = 0;
  applied_ = false;
  SetBit(kComplete, false);
  started_ = false;
}

void TweenNode::RewindContent() { ApplyCycle(0, 0.0, false); }

void TweenNode::Restart(bool includeDelay) {
  if (Bit(kKilled)) return;
  RewindNow();
  // Checked again because rewinding the content may have ended the node.
  if (Bit(kKilled)) return;
  if (!includeDelay) pos_ = delay_;
  const bool wasPlaying = Bit(kPlaying) && Bit(kPlayFired);
  SetBit(kPlaying, true);
  SetBit(kPlayFired, true);
  if (!wasPlaying) Fire(&NodeExtras::onPlay, seekSerial_);
}

void TweenNode::MarkKilled(bool fire) {
  if (Bit(kKilled)) return;
  // Set before the hook and the callback, so a kill from inside either returns at once and onKill
  // fires once.
  SetBit(kKilled, true);
  SetBit(kPlaying, false);
  SetBit(kFast, false);
  OnKilled(fire);
  if (fire && extras_) Invoke(extras_->onKill);
}

// Ends the node without onKill, for a target that is gone or a Setup that refused.
void TweenNode::DieQuietly() {
  if (Bit(kKilled)) return;
  SetBit(kKilled, true);
  SetBit(kPlaying, false);
  SetBit(kFast, false);
  OnKilled(false);
}

}  // namespace engine::tween::detail
