/*
 * Keeps one audio output behind a single clock and swaps it for a null output when the device goes
 * away. Every path that installs an output passes through SetOutput, so output_ is never null
 * afterwards and the stall timer restarts with each one. Once a frame Update reads that clock,
 * lets the mixer end finished voices, then compares the device clock with the engine clock. Game
 * code reaches the same clock through AudioSettings, which gives zeros when there is no current
 * service.
 */
#include "engine/audio/audio_system.h"

#include <string_view>

#include "engine/audio/null_output.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr double kStallSeconds = 1.0;  // a device clock frozen this long counts as lost
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output) : engine_(engine) {
  SetOutput(std::move(output));
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  Engine& e = engine_;
  output_ = output ? std::move(output)
                   : std::make_unique<NullOutput>([&e] { return e.clock().MonotonicSeconds(); });
  // No clock reading is expected to equal -1, so the first Update counts even a clock at 0 as
  // having moved.
  lastClock_ = -1.0;
  lastAdvance_ = e.clock().MonotonicSeconds();
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->TryGet<AudioSystem>() : nullptr;
}

void AudioSystem::Update() {
  const double now = output_->Now();
  mixer_.EndFinished(now);
  if (std::string_view(output_->name()) == "null") return;
  const double engineNow = engine_.clock().MonotonicSeconds();
  if (now != lastClock_) {
    lastClock_ = now;
    lastAdvance_ = engineNow;
  } else if (engineNow - lastAdvance_ > kStallSeconds) {
    LogWarning("AUDIO: the audio device stopped; the null output keeps the clock from here");
    CloseDevice();
  }
}

void AudioSystem::CloseDevice() {
  if (std::string_view(output_->name()) == "null") return;
  Engine& e = engine_;
  // The rate and clock value are read while the old output still exists; SetOutput then replaces
  // it.
  SetOutput(std::make_unique<NullOutput>([&e] { return e.clock().MonotonicSeconds(); }, output_->sampleRate(),
                                         output_->Now()));
}

void AudioSystem::Record(PlayRecord r) {
  if (played_.size() >= kMaxRecords) played_.pop_front();
  played_.push_back(std::move(r));
}

std::shared_ptr<AudioClip> AudioSystem::Placeholder(const std::string& path) const {
  float seconds = engine_.settings().GetFloat("audio.placeholder_seconds", 1.0f);
  // The negated test also catches NaN, which fails both comparisons.
  if (!(seconds > 0.0f && seconds <= 600.0f)) seconds = 1.0f;
  LogWarningOnce("audio:placeholder:" + path, "AUDIO: clip \"" + path + "\" is missing; a silent placeholder of " +
                                                  std::to_string(seconds) + " s plays instead");
  const int rate = 22050;
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Adding 0.5 rounds to the nearest frame: 2.5 s gives 55125 frames.
  return AudioClip::Create(std::move(name), static_cast<int>(seconds * rate + 0.5f), 1, rate);
}

namespace AudioSettings {
double dspTime() {
  AudioSystem* a = AudioSystem::Current();
  return a ? a->dspTime() : 0.0;
}
int outputSampleRate() {
  AudioSystem* a = AudioSystem::Current();
  return a ? a->outputSampleRate() : 0;
}
}  // namespace AudioSettings

}  // namespace engine
