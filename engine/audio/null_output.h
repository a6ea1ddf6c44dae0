// NullOutput: an output without a device, for tests, CI and headless runs. It
// implements the audio clock (the engine clock's monotonic seconds since the output
// was made) and lacks sound: nothing is mixed or heard.
#pragma once

#include <functional>

#include "engine/audio/audio_output.h"

namespace engine {

class NullOutput : public AudioOutput {
 public:
  // The clock starts at `startAt` (a fallback carries on from another output's clock).
  explicit NullOutput(std::function<double()> engineSeconds, int sampleRate = 48000, double startAt = 0.0)
      : seconds_(std::move(engineSeconds)), origin_(seconds_() - startAt), rate_(sampleRate) {}
  const char* name() const override { return "null"; }
  double Now() const override { return seconds_() - origin_; }
  int sampleRate() const override { return rate_; }

 private:
  std::function<double()> seconds_;
  double origin_;
  int rate_;
};

}  // namespace engine
