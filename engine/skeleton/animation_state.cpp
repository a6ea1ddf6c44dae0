/*
 * Plays animations on numbered tracks, each with a current entry, a chain of queued followers and
 * possibly an outgoing entry it blends from. Update advances time, switches to queued entries and
 * records timed events; Apply writes the resulting pose without moving time. State changes only
 * append notices to queue_, and Drain delivers them in order afterwards, so listeners may call
 * back into this class. Slots keyed by an ended animation collect in pendingResets_ and return to
 * setup before new values are applied.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.h"

namespace engine::skeleton {
namespace {

const skeleton::Animation& EmptyAnimation() {
  // One static instance lives as long as the program, so entries can refer to it by address.
  static const skeleton::Animation empty = [] {
    skeleton::Animation a;
    a.name = "<empty>";
    return a;
  }();
  return empty;
}

// More loops than this in one step are not reported one by one.
constexpr int kMaxLoopsPerStep = 1000;

// Keeps a throwing listener from leaving Drain early, which would leave draining_ set and block
// later deliveries.
template <class F>
void Guarded(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogError(std::string("SKELETON: exception in a ") + what + " listener: " + e.what());
  } catch (...) {
    LogError(std::string("SKELETON: exception in a ") + what + " listener");
  }
}

}  // namespace

float TrackEntry::AnimationTime() const {
  float d = animation_->duration;
  float t = std::max(0.0f, trackTime_);
  // With duration 2, track time 5 wraps to 1 and exactly 4 wraps to 0. Without looping, the time
  // stops at the duration.
  if (loop_ && d > 0) return std::fmod(t, d);
  return std::min(t, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, Skeleton* bound)
    : data_(std::move(data)), bound_(bound) {}

AnimationState::~AnimationState() {
  // Break any cycle a listener made by capturing its entry.
  for (auto& t : tracks_)
    for (TrackEntry* e = t.get(); e; e = e->next_.get()) {
      for (TrackEntry* f = e; f; f = f->mixingFrom_.get()) {
        f->Start.RemoveAllListeners();
        f->End.RemoveAllListeners();
        f->Dispose.RemoveAllListeners();
        f->Complete.RemoveAllListeners();
        f->Event.RemoveAllListeners();
      }
    }
}

bool AnimationState::CheckTrack(int track) const {
  if (track >= 0 && track < 64) return true;
  LogError("SKELETON: track " + std::to_string(track) + " is out of range");
  return false;
}

std::shared_ptr<TrackEntry>& AnimationState::Track(int track) {
  // Growing the vector can move its elements, so a returned reference holds only until the next
  // call that grows it.
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const skeleton::Animation* a, bool loop) const {
  auto e = std::make_shared<TrackEntry>(a, track, loop);
  e->mixDuration_ = defaultMix_;
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  const skeleton::Animation* a = data_->FindAnimation(name);
  if (!a) {
    LogError("SKELETON: animation \"" + std::string(name) + "\" not found in \"" + data_->name + "\"");
    return nullptr;
  }
  return SetAnimation(track, a, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const skeleton::Animation* animation, bool loop) {
  if (!animation || !CheckTrack(track)) return nullptr;
  auto entry = NewEntry(track, animation, loop);
  Replace(track, entry);
  // Unless a listener made this call, Start is delivered here, before the caller receives the
  // entry. State-wide listeners see it too.
  Drain();
  return entry;
}

// Makes `entry` the current entry of `track`: the old one ends (blending out when
// it was already posing) and its queue is dropped.
void AnimationState::Replace(int track, std::shared_ptr<TrackEntry> entry) {
  std::shared_ptr<TrackEntry>& slot = Track(track);
  std::shared_ptr<TrackEntry> old = slot;
  if (old) {
    // The queue goes first, then the old entry ends, and Start is recorded last, so listeners hear
    // about the old entry before the new one.
    DisposeQueue(*old);
    EndEntry(old);
    // trackLast_ is set at the end of an Update step, so a value of zero or more means the entry
    // has already played. EndEntry has just dropped the old entry's own blend source, which keeps
    // a blend to two entries.
    if (old->trackLast_ >= 0) entry->mixingFrom_ = old;
    else DisposeEntry(old);
  }
  entry->delay_ = std::max(0.0f, entry->delay_);
  Track(track) = entry;
  queue_.push_back({Kind::Start, entry, {}});
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const skeleton::Animation* a = data_->FindAnimation(name);
  if (!a) {
    LogError("SKELETON: animation \"" + std::string(name) + "\" not found in \"" + data_->name + "\"");
    return nullptr;
  }
  return AddAnimation(track, a, loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const skeleton::Animation* animation, bool loop,
                                                         float delay) {
  if (!animation || !CheckTrack(track)) return nullptr;
  auto entry = NewEntry(track, animation, loop);
  std::shared_ptr<TrackEntry> current = GetCurrent(track);
  if (!current) {
    entry->delay_ = std::max(0.0f, delay);
    Replace(track, entry);
    Drain();
    return entry;
  }
  TrackEntry* last = current.get();
  while (last->next_) last = last->next_.get();
  if (delay <= 0) {
    float d = last->AnimationEnd();
    float t = std::max(0.0f, last->trackTime_);
    // A delay of zero or less counts from the end of the previous entry, or of its current loop.
    // With duration 2, loop on and t 5, the end is 2 * (1 + 2) = 6, so a delay of -0.5 starts the
    // new entry at 5.5.
    float end = last->loop_ ? (d > 0 ? d * (1 + std::floor(t / d)) : t) : std::max(d, t);
    delay = std::max(0.0f, end + delay);
  }
  entry->delay_ = delay;
  if (last == current.get() && current->IsComplete() && delay <= current->trackTime_) {
    // The one before has already ended: start now rather than a frame late.
    entry->delay_ = 0;
    Replace(track, entry);
  } else {
    last->next_ = entry;
  }
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  auto e = SetAnimation(track, &EmptyAnimation(), false);
  // Replaces the default mix after the entry is installed; the value is read later, by Update and
  // Apply.
  if (e) e->mixDuration_ = mixDuration;
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  auto e = AddAnimation(track, &EmptyAnimation(), false, delay);
  if (e) e->mixDuration_ = mixDuration;
  return e;
}

void AnimationState::ClearTrack(int track) {
  std::shared_ptr<TrackEntry> cur = GetCurrent(track);
  if (!cur) return;
  DisposeQueue(*cur);
  EndEntry(cur);
  DisposeEntry(cur);
  tracks_[static_cast<size_t>(track)] = nullptr;
  Drain();
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < TrackCount(); ++i) ClearTrack(i);
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
  // Ending twice would queue a second End and reset the slots again.
  if (e->ended_) return;
  e->ended_ = true;
  // Ended by a listener: what it had still pending (completions, events) is void.
  e->silenced_ = draining_;
  if (e->mixingFrom_) {
    DisposeEntry(e->mixingFrom_);
    e->mixingFrom_ = nullptr;
  }
  ResetKeyedSlots(*e->animation_);
  queue_.push_back({Kind::End, e, {}});
}

void AnimationState::DisposeEntry(const std::shared_ptr<TrackEntry>& e) {
  if (e->disposed_) return;
  e->disposed_ = true;
  if (!e->ended_) e->silenced_ = true;  // dropped from the queue: it never ran
  e->ended_ = true;
  queue_.push_back({Kind::Dispose, e, {}});
}

void AnimationState::DisposeQueue(TrackEntry& e) {
  std::shared_ptr<TrackEntry> n = std::move(e.next_);
  // Each link is cut before its entry is disposed, so a listener that keeps one doesn't keep the
  // rest of the chain alive.
  e.next_ = nullptr;
  while (n) {
    std::shared_ptr<TrackEntry> after = std::move(n->next_);
    n->next_ = nullptr;
    DisposeEntry(n);
    n = std::move(after);
  }
}

void AnimationState::ResetKeyedSlots(const skeleton::Animation& a) {
  for (int s : a.KeyedSlots()) pendingResets_.push_back(s);
  if (!a.drawOrder.empty()) pendingDrawOrderReset_ = true;
  // With a bound skeleton the slots are restored at once; otherwise the resets wait for the next
  // Apply.
  if (bound_) ApplyResets(*bound_);
}

void AnimationState::ApplyResets(Skeleton& skeleton) {
  auto& slots = skeleton.Slots();
  for (int s : pendingResets_)
    if (s >= 0 && static_cast<size_t>(s) < slots.size()) skeleton.SetSlotToSetupPose(*slots[static_cast<size_t>(s)]);
  pendingResets_.clear();
  if (pendingDrawOrderReset_)
    for (size_t i = 0; i < slots.size(); ++i) skeleton.DrawOrder()[i] = slots[i].get();
  pendingDrawOrderReset_ = false;
}

void AnimationState::Update(float delta) {
  delta *= timeScale_;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    // Holds a shared pointer of its own, because Replace below overwrites tracks_[i].
    std::shared_ptr<TrackEntry> cur = tracks_[i];
    if (!cur) continue;
    float d = delta;
    if (cur->delay_ > 0) {
      cur->delay_ -= d;
      if (cur->delay_ > 0) continue;
      // The overshoot becomes playing time: a delay of 0.1 and a step of 0.25 leave 0.15 to play.
      d = -cur->delay_;
      cur->delay_ = 0;
    }
    UpdateMixingFrom(*cur, d);
    cur->trackTime_ += d * cur->timeScale_;
    // Queued entries whose start time has come, each taking the time left over.
    for (int guard = 0; cur->next_ && cur->trackTime_ >= cur->next_->delay_ && guard < kMaxLoopsPerStep; ++guard) {
      std::shared_ptr<TrackEntry> next = cur->next_;
      float switchAt = next->delay_;
      // Events up to the switch must be queued before Replace queues End.
      FireTimed(cur, cur->trackLast_, switchAt);
      // Converts the surplus back to unscaled seconds before the next entry's own scale applies.
      // At track time 2.3, switch time 2 and scale 2, 0.15 s is carried over.
      float over = cur->timeScale_ != 0 ? (cur->trackTime_ - switchAt) / cur->timeScale_ : 0.0f;
      // Must be detached before Replace, which disposes everything still queued behind the old
      // entry, including `next` itself.
      cur->next_ = nullptr;
      cur->trackTime_ = switchAt;
      next->delay_ = 0;
      Replace(static_cast<int>(i), next);
      next->trackTime_ = over * next->timeScale_;
      cur = next;
    }
    FireTimed(cur, cur->trackLast_, cur->trackTime_);
    cur->trackLast_ = cur->trackTime_;
  }
  // Delivered only after the loop, so listeners can't change tracks_ while it is being walked.
  Drain();
}

void AnimationState::UpdateMixingFrom(TrackEntry& e, float delta) {
  std::shared_ptr<TrackEntry> from = e.mixingFrom_;
  if (!from) return;
  e.mixTime_ += delta;
  // The outgoing animation keeps moving while it fades, but FireTimed isn't called for it, so its
  // events and completions stay quiet.
  from->trackTime_ += delta * from->timeScale_;
  if (e.mixDuration_ <= 0 || e.mixTime_ >= e.mixDuration_) {
    DisposeEntry(from);
    e.mixingFrom_ = nullptr;
  }
}

// Events and completions of `e` between track times (from, to].
void AnimationState::FireTimed(const std::shared_ptr<TrackEntry>& e, float from, float to) {
  if (!(to > from)) return;
  const skeleton::Animation& a = *e->animation_;
  const float d = a.duration;
  auto fireKeys = [&](float base) {
    for (const EventKey& k : a.events) {
      float t = base + k.time;
      // The range excludes `from` and includes `to`, so a key on the border between two steps
      // fires once.
      if (t > from && t <= to)
        queue_.push_back({Kind::Fire, e, {&data_->events[static_cast<size_t>(k.event)], k.time, k.intValue, k.floatValue, k.stringValue}});
    }
  };
  if (!e->loop_ || d <= 0) {
    fireKeys(0);
    // A looping animation of zero length reports one completion for each step that moves time
    // forward.
    bool crossed = e->loop_ ? true : (d > from && d <= to);
    if (crossed) queue_.push_back({Kind::Complete, e, {}});
    return;
  }
  // With d 2, from 1.5 and to 4.5, passes 0 to 2 are visited and completions fire at 2 and 4. Each
  // pass queues its keys before its completion.
  long first = from < 0 ? 0 : static_cast<long>(std::floor(from / d));
  long last = static_cast<long>(std::floor(to / d));
  last = std::min(last, first + kMaxLoopsPerStep);
  for (long n = first; n <= last; ++n) {
    float base = static_cast<float>(n) * d;
    fireKeys(base);
    float boundary = base + d;
    if (boundary > from && boundary <= to) queue_.push_back({Kind::Complete, e, {}});
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Must run before any animation is applied, or the resets would wipe freshly keyed values.
  ApplyResets(skeleton);
  for (auto& cur : tracks_) {
    if (!cur || cur->delay_ > 0) continue;
    float alpha = 1;
    if (const TrackEntry* from = cur->mixingFrom_.get(); from && cur->mixDuration_ > 0) {
      // At mix time 0.1 of 0.4, alpha is 0.25: the old animation is applied at 0.75, then the new
      // one at 0.25 over that. Only the new one sets attachments and draw order, so those switch
      // at once.
      alpha = Mathf::Clamp01(cur->mixTime_ / cur->mixDuration_);
      from->animation_->Apply(skeleton, from->AnimationTime(), 1 - alpha, false);
    }
    cur->animation_->Apply(skeleton, cur->AnimationTime(), alpha, true);
  }
}

void AnimationState::Drain() {
  // A listener that changes tracks gets here again. Its notices join the queue and the outer loop
  // delivers them, so order is kept and calls don't nest.
  if (draining_) return;
  draining_ = true;
  while (!queue_.empty()) {
    // The moved-out copy owns the entry, keeping it alive while its listeners run.
    Queued q = std::move(queue_.front());
    queue_.pop_front();
    Deliver(q);
  }
  draining_ = false;
}

void AnimationState::Deliver(Queued& q) {
  TrackEntry* e = q.entry.get();
  if (!e) return;
  switch (q.kind) {
    case Kind::Start:
      Guarded("Start", [&] { e->Start.Invoke(e); });
      Guarded("Start", [&] { Start.Invoke(e); });
      break;
    case Kind::End:
      Guarded("End", [&] { e->End.Invoke(e); });
      Guarded("End", [&] { End.Invoke(e); });
      break;
    case Kind::Complete:
      // Completions queued before the entry was silenced are dropped here, while Start, End and
      // Dispose still go out.
      if (e->silenced_) return;
      Guarded("Complete", [&] { e->Complete.Invoke(e); });
      Guarded("Complete", [&] { Complete.Invoke(e); });
      break;
    case Kind::Fire:
      if (e->silenced_) return;
      Guarded("Event", [&] { e->Event.Invoke(e, q.event); });
      Guarded("Event", [&] { Event.Invoke(e, q.event); });
      break;
    case Kind::Dispose:
      Guarded("Dispose", [&] { e->Dispose.Invoke(e); });
      Guarded("Dispose", [&] { Dispose.Invoke(e); });
      // Dispose is the last notice, so the listeners can go; one that captured its own entry would
      // otherwise keep it alive.
      e->Start.RemoveAllListeners();
      e->End.RemoveAllListeners();
      e->Dispose.RemoveAllListeners();
      e->Complete.RemoveAllListeners();
      e->Event.RemoveAllListeners();
      break;
  }
}

}  // namespace engine::skeleton
