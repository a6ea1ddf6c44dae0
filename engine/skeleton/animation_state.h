// AnimationState: tracks of animations over a Skeleton, with queues and callbacks.
//
// Each track has a current entry and a queue. SetAnimation replaces the current
// entry and drops the queue. AddAnimation queues an entry: with a delay of 0 or
// less it starts when the last entry of the track ends (a looping one at the end
// of its running loop) plus that delay; with a positive delay when the previous
// entry's track time reaches it. When the track's current entry has already
// ended, a queued entry starts at once, within the call. An empty animation poses
// nothing: the skeleton falls back to its setup pose, at once or over a mix.
// Mixing: when the new entry has a MixDuration, the replaced entry's bones and
// slot colours blend out over it; it fires nothing while it does.
//
// When an entry stops posing (replaced or cleared), the slots its animation keys
// go back to their setup attachment and colour, so a pose never leaves a keyed
// slot behind; with a bound skeleton at once, otherwise at the next Apply.
//
// Callbacks never run inside the state's bookkeeping: every call queues them and
// runs them once the call's changes are complete, so a listener may call any
// operation (set, add, clear) on the same state. An entry that a listener
// replaces or clears delivers none of its Complete or Event callbacks still
// waiting in that queue (a natural hand-over to a queued entry delivers its last
// Complete first, then End).
//
// Update(delta) moves time and fires callbacks; Apply(skeleton) poses (bones must
// be at their setup pose beforehand). The owning component calls both once per
// frame in the Animation phase.
#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/track_entry.h"

namespace engine::skeleton {

class AnimationState {
 public:
  // `bound`: the skeleton whose keyed slots are reset when an entry ends (may be
  // null; then the reset waits for the next Apply).
  explicit AnimationState(std::shared_ptr<const SkeletonData> data, Skeleton* bound = nullptr);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Null, with a log line, for an animation name the data does not have.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  std::shared_ptr<TrackEntry> SetAnimation(int track, const skeleton::Animation* animation, bool loop);
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
  std::shared_ptr<TrackEntry> AddAnimation(int track, const skeleton::Animation* animation, bool loop, float delay);
  std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
  std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s; }
  // Mix given to new entries.
  float DefaultMix() const { return defaultMix_; }
  void SetDefaultMix(float s) { defaultMix_ = s; }

  void Update(float delta);
  void Apply(Skeleton& skeleton);

  const SkeletonData& data() const { return *data_; }

  engine::Event<TrackEntry*> Start;
  engine::Event<TrackEntry*> End;
  engine::Event<TrackEntry*> Dispose;
  engine::Event<TrackEntry*> Complete;
  engine::Event<TrackEntry*, const SkeletonEvent&> Event;

 private:
  enum class Kind { Start, End, Dispose, Complete, Fire };
  struct Queued {
    Kind kind;
    std::shared_ptr<TrackEntry> entry;
    SkeletonEvent event;
  };

  bool CheckTrack(int track) const;
  std::shared_ptr<TrackEntry>& Track(int track);
  std::shared_ptr<TrackEntry> NewEntry(int track, const skeleton::Animation* a, bool loop) const;
  void Replace(int track, std::shared_ptr<TrackEntry> entry);
  void EndEntry(const std::shared_ptr<TrackEntry>& e);
  void DisposeEntry(const std::shared_ptr<TrackEntry>& e);
  void DisposeQueue(TrackEntry& e);
  void UpdateMixingFrom(TrackEntry& e, float delta);
  void FireTimed(const std::shared_ptr<TrackEntry>& e, float from, float to);
  void ResetKeyedSlots(const skeleton::Animation& a);
  void ApplyResets(Skeleton& skeleton);
  void Drain();
  void Deliver(Queued& q);

  std::shared_ptr<const SkeletonData> data_;
  Skeleton* bound_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  float timeScale_ = 1;
  float defaultMix_ = 0;
  std::deque<Queued> queue_;
  bool draining_ = false;
  std::vector<int> pendingResets_;
  bool pendingDrawOrderReset_ = false;
};

}  // namespace engine::skeleton
