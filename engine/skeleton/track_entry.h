// TrackEntry: one animation played (or queued) on a track of an AnimationState.
//
// AnimationState makes entries and hands them out as shared pointers, so a tween
// or a callback may keep one after it was replaced: a replaced entry keeps its
// values but no longer poses the skeleton and fires no Complete or Event. Its
// listeners are dropped when it is disposed, so a listener may capture the entry.
//
// Times: TrackTime counts seconds since the entry started, scaled by its
// TimeScale; AnimationTime is where in the animation the pose is taken (wrapped
// for a loop, held at the end otherwise, 0 for a negative track time).
// SetTrackTime scrubs: it moves the entry without firing the events or the
// completions between the old and the new time.
// Callbacks (entry listeners first, then the state's): Start when it becomes
// current; Complete at the end of every loop (once, at its end, without loop);
// Event for each event key passed; End when it is replaced or cleared; Dispose
// when the state lets go of it (also for queued entries that never started).
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

// An event key fired by an animation.
struct SkeletonEvent {
  const EventData* data = nullptr;
  float time = 0;  // animation time of the key
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  const std::string& name() const { return data->name; }
};

class TrackEntry {
 public:
  TrackEntry(const skeleton::Animation* animation, int track, bool loop)
      : animation_(animation), track_(track), loop_(loop) {}

  const skeleton::Animation* Animation() const { return animation_; }
  const std::string& AnimationName() const { return animation_->name; }
  int TrackIndex() const { return track_; }
  bool Loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s; }
  // Queued: the previous entry's track time at which this one starts. Current:
  // seconds left before its track time begins to move.
  float Delay() const { return delay_; }
  float TrackTime() const { return trackTime_; }
  void SetTrackTime(float t) { trackTime_ = t; trackLast_ = t; }
  float AnimationTime() const;
  float AnimationEnd() const { return animation_->duration; }
  // Seconds over which the entry it replaced blends out (0: at once).
  float MixDuration() const { return mixDuration_; }
  void SetMixDuration(float s) { mixDuration_ = s; }
  // A non-looping entry at or past its end.
  bool IsComplete() const { return !loop_ && trackTime_ >= animation_->duration; }
  // Replaced, cleared or dropped from the queue.
  bool IsEnded() const { return ended_; }

  engine::Event<TrackEntry*> Start;
  engine::Event<TrackEntry*> End;
  engine::Event<TrackEntry*> Dispose;
  engine::Event<TrackEntry*> Complete;
  engine::Event<TrackEntry*, const SkeletonEvent&> Event;

 private:
  friend class AnimationState;
  const skeleton::Animation* animation_;
  int track_;
  bool loop_;
  float timeScale_ = 1;
  float delay_ = 0;
  float trackTime_ = 0;
  float trackLast_ = -1;  // events and completions fired up to here; -1: none yet
  float mixDuration_ = 0;
  float mixTime_ = 0;
  bool ended_ = false;
  bool silenced_ = false;  // pending Complete and Event callbacks are dropped
  bool disposed_ = false;
  std::shared_ptr<TrackEntry> next_;
  std::shared_ptr<TrackEntry> mixingFrom_;
};

}  // namespace engine::skeleton
