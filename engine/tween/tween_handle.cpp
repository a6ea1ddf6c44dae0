/*
 * Turns calls on a tween handle into work on the node that the tween manager holds for it. The
 * node is looked up afresh on every call, so a handle whose tween is gone does nothing or reads as
 * zero or false. Playback calls go through ControlNode, which refuses tweens inside a sequence;
 * option setters go through Node, and some of them are refused once the tween is set up. Sequence
 * calls first check that the sequence can still be built, then check and prepare the child, and
 * finally place it at a time.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/sequence_node.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

using detail::TweenNode;

// The serial ties a handle to the manager that made it. If the engine has been replaced since, the
// new manager's serial does not match and the handle counts as inactive instead of finding a
// stranger's node.
TweenManager* TweenHandle::Manager() const {
  if (owner_ == 0) return nullptr;
  Engine* e = Engine::Current();
  TweenManager* m = e ? e->TryGet<TweenManager>() : nullptr;
  return m && m->serial() == owner_ ? m : nullptr;
}

TweenNode* TweenHandle::Node() const {
  TweenManager* m = Manager();
  return m ? m->Resolve(*this) : nullptr;
}

// Elapsed and CompletedLoops, which read the play position, pass true for `position`; the other
// queries leave it at its default.
const TweenNode* TweenHandle::Peek(bool position) const {
  TweenManager* m = Manager();
  return m ? m->Peek(*this, position) : nullptr;
}

// An inactive handle gives null without a log line; a child of a sequence gives null with one that
// names the refused call.
TweenNode* TweenHandle::ControlNode(const char* what) const {
  TweenNode* n = Node();
  if (n && n->parent()) {
    LogWarning(std::string("TWEEN: ") + what + " on a tween inside a sequence is ignored; control the sequence");
    return nullptr;
  }
  return n;
}

bool TweenHandle::IsActive() const { return Peek() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenNode* n = Peek();
  if (!n) return false;
  while (n->parent()) n = n->parent();
  // The loop above has climbed to the outermost sequence, whose state decides: a child in a paused
  // sequence is not playing, whatever its own flag says.
  return n->playing() && !n->complete() && !n->killed();
}

bool TweenHandle::IsComplete() const {
  const TweenNode* n = Peek();
  return n && n->complete();
}

void TweenHandle::Kill(bool complete) {
  if (TweenNode* n = ControlNode("Kill")) {
    // Completing comes first, so the node is brought to its end before it is marked as killed.
    if (complete) n->CompleteNow();
    n->MarkKilled(true);
  }
}

void TweenHandle::Complete() {
  if (TweenNode* n = ControlNode("Complete")) n->CompleteNow();
}

void TweenHandle::Pause() {
  if (TweenNode* n = ControlNode("Pause")) n->SetPlaying(false);
}

void TweenHandle::Play() {
  if (TweenNode* n = ControlNode("Play")) n->Play();
}

void TweenHandle::Restart(bool includeDelay) {
  if (TweenNode* n = ControlNode("Restart")) n->Restart(includeDelay);
}

void TweenHandle::Rewind() {
  if (TweenNode* n = ControlNode("Rewind")) {
    n->RewindNow();
    n->SetPlaying(false);
  }
}

void TweenHandle::Goto(float seconds, bool andPlay) {
  if (TweenNode* n = ControlNode("Goto")) {
    // Node positions count the delay, so with a delay of 0.5 s Goto(1) seeks to 1.5. A negative
    // time becomes 0, and so does NaN, because std::max returns its first argument when the
    // comparison fails.
    n->Seek(n->delay() + std::max(0.0, static_cast<double>(seconds)), false);
    // The seek can leave the node killed or complete, so both are checked before it is set
    // playing.
    if (!n->killed()) n->SetPlaying(andPlay && !n->complete());
  }
}

float TweenHandle::Elapsed(bool includeLoops) const {
  const TweenNode* n = Peek(true);
  if (!n) return 0.0f;
  if (!includeLoops) return static_cast<float>(n->ElapsedInCycle());
  // During the delay the difference is negative and reads as 0; with a delay of 1 s, position 3.5
  // gives 2.5.
  return static_cast<float>(std::clamp(n->position() - n->delay(), 0.0, n->Span() - n->delay()));
}

float TweenHandle::Duration(bool includeLoops) const {
  const TweenNode* n = Peek();
  if (!n) return 0.0f;
  // Tested before the endless case, so one loop of an endless tween still has a finite length.
  // Neither result includes the delay.
  if (!includeLoops) return static_cast<float>(n->cycle());
  if (n->loops() < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(n->cycle() * n->loops());
}

float TweenHandle::ElapsedPercentage(bool includeLoops) const {
  const TweenNode* n = Peek();
  if (!n) return 0.0f;
  // An endless tween has an infinite total, and dividing by it would always give 0, so the
  // fraction is that of the current loop.
  if (n->loops() < 0) includeLoops = false;
  const float d = Duration(includeLoops);
  // A zero length cannot be divided by: the fraction is 0 until the tween completes, then 1.
  if (d <= 0.0f) return n->complete() ? 1.0f : 0.0f;
  return std::clamp(Elapsed(includeLoops) / d, 0.0f, 1.0f);
}

int TweenHandle::CompletedLoops() const {
  const TweenNode* n = Peek(true);
  return n ? n->CompletedLoops() : 0;
}

float TweenHandle::Delay() const {
  const TweenNode* n = Peek();
  return n ? static_cast<float>(n->DelayOption()) : 0.0f;
}

namespace {

// True (with a log line) when an option can no longer change.
bool TooLate(const TweenNode* n, const char* what) {
  // Dereferences the node, so callers test it for null first.
  if (!n->setUp()) return false;
  LogWarning(std::string("TWEEN: ") + what + " has no effect once a tween has started");
  return true;
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot, float period) {
  if (TweenNode* n = Node()) {
    // The fallback is what Ease::Unset stands for on this node. Manager() cannot be null here,
    // because Node() has just found the node through it.
    const Ease fallback = n->IsSequence() ? Ease::Linear : Manager()->DefaultEase();
    n->SetEase(ease, overshoot, period, fallback);
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
  if (TweenNode* n = Node()) n->SetCurve(curve);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  TweenNode* n = Node();
  if (n && !TooLate(n, "SetDelay")) n->SetDelay(std::isfinite(seconds) ? seconds : 0.0f);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (TweenNode* n = Node()) n->SetLoops(loops, type);
  return *this;
}

TweenHandle& TweenHandle::SetId(TweenId id) {
  if (TweenNode* n = Node()) n->SetId(std::move(id));
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool on) {
  TweenNode* n = Node();
  if (n && !TooLate(n, "SetRelative")) n->SetRelative(on);
  return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(float unitsPerSecond) {
  TweenNode* n = Node();
  if (n && !TooLate(n, "SetSpeedBased")) n->SetSpeed(unitsPerSecond);
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool on) {
  if (TweenNode* n = Node()) n->SetUnscaled(on);
  return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool on) {
  if (TweenNode* n = Node()) n->SetAutoKill(on);
  return *this;
}

TweenHandle& TweenHandle::From() {
  TweenNode* n = Node();
  if (n && !TooLate(n, "From")) {
    // The flag must be set before the set-up that uses it. As set-up happens at once, options
    // guarded by TooLate have to come earlier in a chain: SetRelative().From() works,
    // From().SetRelative() only logs.
    n->SetFrom(true);
    n->SetUpNow();
  }
  return *this;
}

TweenHandle& TweenHandle::From(const FromValue& value) {
  TweenNode* n = Node();
  if (n && !TooLate(n, "From")) {
    if (!n->AcceptFromValue(value))
      LogWarning("TWEEN: this tween cannot start from a value of that kind; it starts from the current one");
    // Runs even when the value was refused, so the tween is set up either way.
    n->SetUpNow();
  }
  return *this;
}

namespace {

template <class F>
void Assign(TweenNode* n, F detail::NodeExtras::*which, F cb) {
  // Replaces the earlier callback of that kind, so a tween holds one of each. For an inactive
  // handle the callback is dropped.
  if (n) n->extras().*which = std::move(cb);
}

}  // namespace

TweenHandle& TweenHandle::OnStart(TweenCallback cb) {
  Assign(Node(), &detail::NodeExtras::onStart, std::move(cb));
  return *this;
}
TweenHandle& TweenHandle::OnPlay(TweenCallback cb) {
  Assign(Node(), &detail::NodeExtras::onPlay, std::move(cb));
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(UpdateCallback cb) {
  Assign(Node(), &detail::NodeExtras::onUpdate, std::move(cb));
  return *this;
}
TweenHandle& TweenHandle::OnStepComplete(TweenCallback cb) {
  Assign(Node(), &detail::NodeExtras::onStepComplete, std::move(cb));
  return *this;
}
TweenHandle& TweenHandle::OnComplete(TweenCallback cb) {
  Assign(Node(), &detail::NodeExtras::onComplete, std::move(cb));
  return *this;
}
TweenHandle& TweenHandle::OnKill(TweenCallback cb) {
  Assign(Node(), &detail::NodeExtras::onKill, std::move(cb));
  return *this;
}

// --- Sequences ----------------------------------------------------------------

namespace {

// The sequence behind a handle while it can still take items.
detail::SequenceNode* Building(TweenNode* n, const char* what) {
  if (!n) {
    LogWarning(std::string("TWEEN: ") + what + " on a sequence that is no longer active");
    return nullptr;
  }
  if (!n->IsSequence()) return nullptr;
  if (n->setUp()) {
    LogWarning(std::string("TWEEN: ") + what + " on a sequence that has started; ignored");
    return nullptr;
  }
  // The cast relies on the IsSequence check above.
  return static_cast<detail::SequenceNode*>(n);
}

// The child behind a handle when it may join `seq`.
TweenNode* Child(detail::SequenceNode* seq, TweenNode* child, const char* what) {
  const char* refusal = nullptr;
  // The first reason that fits is kept, and the null test must lead because the others dereference
  // the child. A tween still waiting out its delay has a position above 0 and is refused as well.
  if (!child) refusal = "an inactive tween";
  else if (child->parent()) refusal = "a tween that is already in a sequence";
  else if (child->started() || child->position() > 0.0) refusal = "a tween that has started";
  // Climbs from the sequence through its parents, which also catches indirect cycles: if A
  // contains B, appending A to B finds A on the way up.
  for (const TweenNode* p = seq; !refusal && p; p = p->parent())
    if (p == child) refusal = "a sequence into itself";
  if (refusal) {
    LogWarning(std::string("TWEEN: ") + what + " of " + refusal + "; ignored");
    return nullptr;
  }
  if (child->loops() < 0) {
    LogWarning("TWEEN: a tween inside a sequence cannot loop forever; it plays once");
    child->SetLoops(1, LoopType::Restart);
  }
  // Without a speed the child's length is its given duration, which is known before its start
  // values are taken.
  child->SetSpeed(std::nullopt);
  // A child created paused could not be started later, since ControlNode refuses Play inside a
  // sequence.
  child->SetPlaying(true);
  return child;
}

}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  // The sequence is checked before the child because Child changes the tween it accepts; a started
  // sequence leaves the tween as it was.
  if (auto* seq = Building(Node(), "Append"))
    if (TweenNode* c = Child(seq, tween.Node(), "Append")) seq->Add(seq->content(), c);
  return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  // Starts the child together with the item added last. After two appends of 0.2 s, a joined tween
  // of 0.4 s runs from 0.2 to 0.6.
  if (auto* seq = Building(Node(), "Join"))
    if (TweenNode* c = Child(seq, tween.Node(), "Join")) seq->Add(seq->lastAt(), c);
  return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
  if (auto* seq = Building(Node(), "Insert"))
    if (TweenNode* c = Child(seq, tween.Node(), "Insert")) seq->Add(std::max(0.0f, atSeconds), c);
  return *this;
}

SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween) {
  if (auto* seq = Building(Node(), "Prepend")) {
    if (TweenNode* c = Child(seq, tween.Node(), "Prepend")) {
      // The shift has to precede Add, or the new child would be moved too. A child spanning 0.5 s
      // moves an item at 0.2 to 0.7.
      seq->ShiftAll(c->Span());
      seq->Add(0.0, c);
    }
  }
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (auto* seq = Building(Node(), "AppendInterval")) seq->AddInterval(seq->content(), std::max(0.0f, seconds));
  return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  if (auto* seq = Building(Node(), "PrependInterval")) {
    seq->ShiftAll(std::max(0.0f, seconds));
    // The shift has already made the gap, so the interval entered at 0 has no length of its own.
    seq->AddInterval(0.0, 0.0);
  }
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(TweenCallback cb) {
  if (auto* seq = Building(Node(), "AppendCallback")) seq->AddCallback(seq->content(), std::move(cb));
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, TweenCallback cb) {
  // A negative or NaN time becomes 0, as in Insert.
  if (auto* seq = Building(Node(), "InsertCallback")) seq->AddCallback(std::max(0.0f, atSeconds), std::move(cb));
  return *this;
}

}  // namespace engine::tween
