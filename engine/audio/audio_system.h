// AudioSystem: the audio part's engine service. It owns the mixer, the output and
// the audio clock, ends finished voices once a frame, and keeps a record of every
// play for tests ("sounds played").
//
// Frame phase: FramePhase::Audio. A voice whose end time the clock has passed is
// ended there, so a source reads as not playing from the next frame's Update on.
// Sources, clips and the records are main-thread only; the mixer is shared with the
// output's device thread behind its own lock.
//
// AudioSettings::dspTime() is the audio clock as game code reads it (seconds, double):
// with the null output it is the engine clock since the part was installed, so in
// tests it moves exactly with RunFrame.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"

namespace engine {

class Engine;

struct PlayRecord {
  std::string clip;     // the clip's name
  std::string object;   // the source's object
  double start = 0.0;   // audio-clock time the play starts at
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  bool oneShot = false;
};

class AudioSystem {
 public:
  static constexpr size_t kMaxRecords = 4096;  // oldest records drop first

  AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output);
  ~AudioSystem();
  // The current engine's audio service, or null when the part is not installed.
  static AudioSystem* Current();

  // Replaces the output (null: the null output). The new output's clock starts at 0,
  // so this is for start-up and shutdown, not for the middle of a play.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  // Closes a device output; the null output carries the clock on from its value.
  void CloseDevice();
  Mixer& mixer() { return mixer_; }
  double dspTime() const { return output_->Now(); }
  int outputSampleRate() const { return output_->sampleRate(); }
  const char* outputName() const { return output_->name(); }

  // The Audio phase: ends finished voices; a device whose clock stalled is replaced
  // by the null output, carrying on from the same clock value.
  void Update();

  void Record(PlayRecord r);
  const std::deque<PlayRecord>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

  // A silent clip standing in for a missing one ("audio.placeholder_seconds", 1 s).
  std::shared_ptr<AudioClip> Placeholder(const std::string& path) const;

 private:
  Engine& engine_;
  Mixer mixer_;
  std::unique_ptr<AudioOutput> output_;  // after the mixer: closed before it goes
  std::deque<PlayRecord> played_;
  double lastClock_ = -1.0;
  double lastAdvance_ = 0.0;
};

namespace AudioSettings {
double dspTime();
int outputSampleRate();
}  // namespace AudioSettings

}  // namespace engine
