/*
 * Opens an SDL device whose callback pulls blocks from the mixer and counts the frames delivered.
 * That count is the audio clock, so time moves only as the device asks for data, in steps of one
 * block.
 */
#include "engine/audio/sdl_output.h"

#include <SDL.h>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<SdlOutput> SdlOutput::Open(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("AUDIO: SDL audio unavailable (") + SDL_GetError() + "); the null output keeps the clock");
    return nullptr;
  }
  // Made before the device because SDL receives its address as the callback's user data.
  std::unique_ptr<SdlOutput> out(new SdlOutput(mixer));
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlOutput::Callback;
  want.userdata = out.get();
  // Rate and channel count may come back different from the request, but the sample format may
  // not, so the callback can write floats.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (out->device_ == 0) {
    LogWarning(std::string("AUDIO: no audio device (") + SDL_GetError() + "); the null output keeps the clock");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->rate_ = have.freq > 0 ? have.freq : 48000;
  out->channels_ = have.channels > 0 ? have.channels : 2;
  Log("AUDIO: SDL output " + std::to_string(out->rate_) + " Hz, " + std::to_string(out->channels_) + " channels");
  // The device opens paused; starting it last means the callback sees the final rate and channel
  // count.
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlOutput::~SdlOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a callback under way, so the mixer outlives it
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlOutput::Callback(void* self, uint8_t* stream, int len) {
  auto* out = static_cast<SdlOutput*>(self);
  // A block of 8192 bytes in stereo is 8192 / 4 / 2 = 1024 frames.
  const int frames = len / static_cast<int>(sizeof(float)) / out->channels_;
  const int64_t start = out->frames_.load();
  out->mixer_.Mix(reinterpret_cast<float*>(stream), frames, out->channels_, out->rate_,
                  static_cast<double>(start) / out->rate_);
  out->frames_.store(start + frames);
}

}  // namespace engine
