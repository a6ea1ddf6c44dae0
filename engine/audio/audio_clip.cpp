#include "engine/audio/audio_clip.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency,
                                             std::vector<float> data) {
  auto clip = std::make_shared<AudioClip>();
  clip->SetName(std::move(name));
  clip->frames_ = frames > 0 ? frames : 0;
  clip->channels_ = channels == 2 ? 2 : 1;
  clip->frequency_ = frequency > 0 ? frequency : 44100;
  // Data that does not cover every frame would be read past its end; keep it only when whole.
  if (data.size() == static_cast<size_t>(clip->frames_) * static_cast<size_t>(clip->channels_))
    clip->data_ = std::move(data);
  return clip;
}

float AudioClip::Sample(int frame, int channel) const {
  if (data_.empty() || frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  return data_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
}

}  // namespace engine
