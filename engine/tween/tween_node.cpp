#include "engine/tween/tween_node.h"

#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/tween/tween_handle.h"

namespace engine::tween::detail {

void TweenNode::Configure(const TweenDef& def, Ease fallbackEase) {
  SetCycle(def.duration);
  SetDelay(def.delay);
  SetLoops(def.loops, def.loopType);
  SetEase(def.ease, def.overshoot, def.period, fallbackEase);
  if (def.curve) SetCurve(*def.curve);
  relative_ = def.relative;
  from_ = def.from;
  speed_ = def.speed;
  unscaled_ = def.unscaled;
  autoKill_ = def.autoKill;
  playing_ = !def.paused;
  id_ = def.id;
  target_ = def.target.handle();
  onStart = def.onStart;
  onPlay = def.onPlay;
  onUpdate = def.onUpdate;
  onStepComplete = def.onStepComplete;
  onComplete = def.onComplete;
  onKill = def.onKill;
}

void TweenNode::SetEase(Ease ease, float overshoot, float period, Ease fallbackEase) {
  if (ease == Ease::Unset) ease = fallbackEase;
  ResolveEaseParams(ease, overshoot, period);
  easeFn_ = EaseFunction(ease);
  overshoot_ = overshoot;
  period_ = period;
  easeEnd_ = EaseEndValue(ease, overshoot);
  curve_.reset();
}

void TweenNode::SetCurve(const AnimationCurve& curve) {
  if (curve.empty()) {
    LogWarning("TWEEN: an ease curve without keys; the tween eases linearly");
    SetEase(Ease::Linear, kEaseDefault, kEaseDefault, Ease::Linear);
    return;
  }
  curve_ = std::make_shared<const AnimationCurve>(curve);
}

void TweenNode::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
}

float TweenNode::EaseAt(float f) const {
  if (curve_) return curve_->Evaluate(f);
  if (!(f > 0.0f)) return 0.0f;
  if (f >= 1.0f) return easeEnd_;
  return easeFn_(f, overshoot_, period_);
}

double TweenNode::Span() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + cycle_ * loops_;
}

int TweenNode::CompletedLoops() const {
  if (complete_ && loops_ > 0) return loops_;
  const double t = pos_ - delay_;
  if (t <= 0.0 || cycle_ <= 0.0) return 0;
  const double n = std::floor(t / cycle_);
  return loops_ > 0 && n > loops_ ? loops_ : static_cast<int>(n);
}

double TweenNode::ElapsedInCycle() const {
  const double t = pos_ - delay_;
  if (t <= 0.0 || cycle_ <= 0.0) return 0.0;
  if (complete_) return cycle_;
  return t - std::floor(t / cycle_) * cycle_;
}

Object* TweenNode::ResolveTarget() const {
  if (!target_) return nullptr;
  ObjectTable* table = CurrentObjectTable();
  return table ? table->Resolve(target_) : nullptr;
}

TweenHandle TweenNode::handle() const { return TweenHandle(slot_, generation_, owner_); }

void TweenNode::Invoke(const TweenCallback& cb) {
  if (!cb) return;
  TweenCallback call = cb;  // the callback may replace its own slot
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
  return !Stale(serial);
}

bool TweenNode::FireUpdate(uint32_t serial) {
  if (onUpdate) {
    UpdateCallback call = onUpdate;
    try {
      call(handle());
    } catch (const std::exception& e) {
      LogError(std::string("TWEEN: a tween update callback threw: ") + e.what());
    } catch (...) {
      LogError("TWEEN: a tween update callback threw");
    }
  }
  return !Stale(serial);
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
  if (!Setup(target)) {
    DieQuietly();
    return false;
  }
  if (speed_) {
    if (*speed_ > 0.0f) {
      SetCycle(Distance() / *speed_);
    } else {
      LogWarning("TWEEN: a speed-based tween needs a speed above 0; it ends at once");
      SetCycle(0.0);
    }
  }
  if (cycle_ <= 0.0 && loops_ < 0) {
    LogWarning("TWEEN: a tween of zero duration cannot loop forever; it plays once");
    loops_ = 1;
  }
  setUp_ = true;
  return true;
}

void TweenNode::SetUpNow() {
  if (killed_ || setUp_) return;
  if (EnsureSetUp()) ApplyCycle(0, 0.0, false);
}

void TweenNode::Seek(double to, bool fire) {
  if (killed_) return;
  const uint32_t serial = ++seekSerial_;
  if (!(to > 0.0)) to = 0.0;
  const double from = pos_;
  if (to < delay_) {  // inside the delay: values at their start once they were taken
    pos_ = to;
    if (from >= delay_ && setUp_) RewindContent();
    applied_ = false;
    appliedCycle_ = 0;
    complete_ = false;
    return;
  }
  if (!EnsureSetUp()) return;
  const double span = Span();
  if (to >= span && complete_) return;
  if (!started_) {
    started_ = true;
    if (fire && !Fire(onStart, serial)) return;
  }
  if (to > span) to = span;
  pos_ = to;
  if (cycle_ <= 0.0) {  // zero-length passes: every loop ends at once
    ApplyCycle(loops_ - 1, 0.0, fire);
    appliedCycle_ = loops_ - 1;
    applied_ = true;
    if (Stale(serial) || (fire && !FireUpdate(serial))) return;
    for (int i = 0; i + 1 < loops_; ++i)
      if (fire && !Fire(onStepComplete, serial)) return;
    Finish(fire, serial);
    return;
  }
  const double t = to - delay_;
  const int64_t last = loops_ < 0 ? std::numeric_limits<int64_t>::max() : loops_ - 1;
  const double passes = std::floor(t / cycle_);
  int64_t toCycle = passes >= static_cast<double>(last) ? last : static_cast<int64_t>(passes);
  double toIn = t - static_cast<double>(toCycle) * cycle_;
  if (toIn > cycle_) toIn = cycle_;
  if (toIn < 0.0) toIn = 0.0;
  const int64_t fromCycle = applied_ ? appliedCycle_ : 0;
  if (toCycle > fromCycle && !EnterCycles(fromCycle, toCycle, fire, serial)) return;
  ApplyCycle(toCycle, toIn, fire);
  appliedCycle_ = toCycle;
  applied_ = true;
  if (Stale(serial) || (fire && !FireUpdate(serial))) return;
  if (to >= span) {
    Finish(fire, serial);
  } else {
    complete_ = false;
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
    if (!Fire(onStepComplete, serial)) return false;
    for (int64_t k = fromCycle + 1; k < toCycle; ++k) {
      BeginCycle(k);
      ApplyCycle(k, cycle_, fire);
      if (Stale(serial) || !Fire(onStepComplete, serial)) return false;
    }
  }
  BeginCycle(toCycle);
  return !Stale(serial);
}

void TweenNode::Finish(bool fire, uint32_t serial) {
  complete_ = true;
  if (fire && (!Fire(onStepComplete, serial) || !Fire(onComplete, serial))) return;
  if (parent_) return;  // a sequence keeps its children for its next loop
  playing_ = false;
  if (autoKill_) MarkKilled(fire);
}

void TweenNode::Advance(float dt) {
  if (!playFired_) {
    playFired_ = true;
    const uint32_t serial = seekSerial_;
    if (!Fire(onPlay, serial) || !playing_) return;
  }
  Seek(pos_ + static_cast<double>(dt), true);
}

void TweenNode::Play() {
  if (killed_ || playing_ || complete_) return;
  playing_ = true;
  if (playFired_) Fire(onPlay, seekSerial_);
}

void TweenNode::CompleteNow() {
  if (killed_) return;
  if (TargetGone()) {
    DieQuietly();
    return;
  }
  if (!EnsureSetUp()) return;
  if (loops_ >= 0) {
    Seek(Span(), true);
    return;
  }
  // Looping forever: the end of the pass under way is the end.
  const uint32_t serial = ++seekSerial_;
  if (!started_) {
    started_ = true;
    if (!Fire(onStart, serial)) return;
  }
  const int64_t pass = applied_ ? appliedCycle_ : 0;
  ApplyCycle(pass, cycle_, true);
  appliedCycle_ = pass;
  applied_ = true;
  pos_ = delay_ + cycle_ * static_cast<double>(pass + 1);
  if (Stale(serial) || !FireUpdate(serial)) return;
  Finish(true, serial);
}

void TweenNode::RewindNow() {
  if (killed_) return;
  ++seekSerial_;
  if (setUp_) RewindContent();
  pos_ = 0.0;
  appliedCycle_ = 0;
  applied_ = false;
  complete_ = false;
  started_ = false;
}

void TweenNode::RewindContent() { ApplyCycle(0, 0.0, false); }

void TweenNode::Restart(bool includeDelay) {
  if (killed_) return;
  RewindNow();
  if (killed_) return;
  if (!includeDelay) pos_ = delay_;
  const bool wasPlaying = playing_ && playFired_;
  playing_ = true;
  playFired_ = true;
  if (!wasPlaying) Fire(onPlay, seekSerial_);
}

bool TweenNode::AtStart() const { return pos_ == 0.0 && !applied_ && !complete_; }

bool TweenNode::At(double position) const {
  return applied_ && pos_ == position && (position < Span() || complete_);
}

void TweenNode::MarkKilled(bool fire) {
  if (killed_) return;
  killed_ = true;
  playing_ = false;
  OnKilled(fire);
  if (fire) Invoke(onKill);
}

void TweenNode::DieQuietly() {
  if (killed_) return;
  killed_ = true;
  playing_ = false;
  OnKilled(false);
}

}  // namespace engine::tween::detail
