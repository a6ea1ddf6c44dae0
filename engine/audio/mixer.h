// Mixer: the table of playing voices and the one place that knows where each voice
// is on the audio clock. A voice is a clip started at an audio-clock time; it waits
// before that time, plays, and (unless it loops) ends at start + length. Pausing
// freezes its position; resuming moves its start so the position carries on.
//
// Threads: the main thread starts, changes, queries and ends voices; the output's
// device thread calls Mix. One mutex guards the table; every call holds it briefly.
// Clips are shared and never change, so Mix reads their samples without copying.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Mixer {
 public:
  using VoiceId = uint64_t;  // 0 is no voice

  struct VoiceDef {
    std::shared_ptr<const AudioClip> clip;
    double start = 0.0;  // audio-clock seconds
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;
  };

  VoiceId Start(const VoiceDef& def);
  void Stop(VoiceId id);
  bool Exists(VoiceId id) const;
  bool IsPaused(VoiceId id) const;
  void SetVolume(VoiceId id, float volume);
  void SetMute(VoiceId id, bool mute);
  void SetLoop(VoiceId id, bool loop, double now);
  void Pause(VoiceId id, double now);
  void Resume(VoiceId id, double now);
  // Seconds into the clip at `now`: 0 while waiting, frozen while paused.
  double Position(VoiceId id, double now) const;
  // Removes the voices that ended by `now` (not looping, not paused); returns them.
  std::vector<VoiceId> EndFinished(double now);
  size_t VoiceCount() const;

  // Writes the sum of every voice into `out` (frames x channels floats, interleaved)
  // for the span of audio-clock time that starts at `time`. Device thread.
  void Mix(float* out, int frames, int channels, int rate, double time) const;

 private:
  struct Voice {
    VoiceDef def;
    bool paused = false;
    double pausedAt = 0.0;
  };
  static double Offset(const Voice& v, double now);
  mutable std::mutex mutex_;
  std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
