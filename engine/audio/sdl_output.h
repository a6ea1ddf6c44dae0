// SdlOutput: an SDL2 audio device fed by the mixer from SDL's callback thread. It
// implements the audio clock as the frames handed to the device so far, so a voice
// scheduled at a clock time starts at that sample. It lacks device switching: when
// the device stops asking for samples, AudioSystem notices the stalled clock and
// carries on with a NullOutput from the same clock value.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_output.h"

namespace engine {

class Mixer;

class SdlOutput : public AudioOutput {
 public:
  // Null, with a log line, when SDL has no audio device to give.
  static std::unique_ptr<SdlOutput> Open(Mixer& mixer);
  ~SdlOutput() override;

  const char* name() const override { return "sdl"; }
  double Now() const override { return static_cast<double>(frames_.load()) / rate_; }
  int sampleRate() const override { return rate_; }

 private:
  SdlOutput(Mixer& mixer) : mixer_(mixer) {}
  static void Callback(void* self, uint8_t* stream, int len);
  Mixer& mixer_;
  uint32_t device_ = 0;
  int rate_ = 48000;
  int channels_ = 2;
  std::atomic<int64_t> frames_{0};
};

}  // namespace engine
