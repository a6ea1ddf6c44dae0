// AudioClip: decoded sound data with a name and a length, shared by every source
// that plays it. Immutable once made: the mixer thread reads it while the main
// thread plays, so nothing changes a clip's samples after Create.
//
// Samples are float, -1..1, interleaved by channel (mono or stereo). A silent
// clip (placeholders, "silence" recipes) keeps no samples, only its length.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  // frames: samples per channel. An empty `data` makes a silent clip of that length.
  static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency,
                                           std::vector<float> data = {});

  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
  int samples() const { return frames_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  bool silent() const { return data_.empty(); }
  const std::vector<float>& data() const { return data_; }
  // One sample; 0 outside the clip or for a silent clip.
  float Sample(int frame, int channel) const;

 private:
  int frames_ = 0;
  int channels_ = 1;
  int frequency_ = 44100;
  std::vector<float> data_;
};

}  // namespace engine
