// AudioSource: a component that plays one clip at a time on the audio clock.
//
//   Play()               start now (a playing source restarts)
//   PlayDelayed(s)       start s seconds from now on the audio clock
//   PlayScheduled(t)     start at audio-clock time t (AudioSettings::dspTime() + delay)
//   Stop()               end at once; Pause() / UnPause() hold and continue
//   isPlaying()          true from the play call (also while a scheduled start waits)
//                        until the clip ends, it is stopped or it is paused; a looping
//                        source never ends by itself
//   time()               seconds into the clip (0 while waiting)
//   PlayOneShot(clip)    an extra, independent play of a clip (click sounds); it does
//                        not count in isPlaying and ends with the source
// Volume (0..1), mute and loop apply at once to what is playing. A source plays when
// enabled if playOnAwake is set and it has a clip. Disabling the source stops
// everything it plays; so does destroying it, when the destroy lands at the frame's end.
//
// The end of a clip is noticed in FramePhase::Audio (see AudioSystem), so Update
// sees isPlaying() turn false in the frame after the one in which the clip ran out.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

class TypeRegistry;
class AudioSystem;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool loop() const { return loop_; }
  void SetLoop(bool on);
  bool mute() const { return mute_; }
  void SetMute(bool on);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  void Play();
  void PlayDelayed(float seconds);
  void PlayScheduled(double dspTime);
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  bool isPlaying() const;
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Adds "AudioSource" with its fields (clip, volume, loop, mute, playOnAwake).
  static void Register(TypeRegistry& types);

 private:
  Mixer::VoiceId Start(const std::shared_ptr<AudioClip>& clip, double at, bool loop, float volume, bool oneShot);
  void StopAll();
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  Mixer::VoiceId voice_ = 0;
  std::vector<Mixer::VoiceId> oneShots_;
};

}  // namespace engine
