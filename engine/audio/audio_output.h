// AudioOutput: where mixed sound goes, and the audio clock that goes with it.
// Two backends behind this interface: NullOutput (no device; the clock follows the
// engine clock, so a stepped test clock steps the audio clock) and SdlOutput (an SDL2
// device; the clock is the number of frames the device has been fed).
// Voices end on the audio clock in both, so a sound ends on the same frame whether
// or not it is heard.
#pragma once

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual const char* name() const = 0;
  // The audio clock: seconds since the output started.
  virtual double Now() const = 0;
  virtual int sampleRate() const = 0;
};

}  // namespace engine
