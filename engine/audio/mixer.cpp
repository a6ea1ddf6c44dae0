/*
 * Keeps a table of voices and works out every position from the clock time the caller passes in,
 * so no per-voice play cursor is stored or advanced. A voice's place is the clock minus its start,
 * which is why resuming or leaving a loop edits the start. Mix renders from the same starts but
 * removes nothing; finished voices stay in the table until EndFinished or Stop erases them. Each
 * public call takes the mutex, while Offset expects its caller to hold it.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
// Clock values are sums of frame steps; an end that is this close counts as reached.
constexpr double kClockSlack = 1e-9;
}  // namespace

Mixer::VoiceId Mixer::Start(const VoiceDef& def) {
  // Ids are unique across mixers, so a source of one engine can never stop a voice
  // of another (tests run several engines in one process).
  static std::atomic<VoiceId> next{1};
  // Counting begins at 1, which keeps 0 free to mean no voice.
  const VoiceId id = next.fetch_add(1);
  std::lock_guard lock(mutex_);
  voices_[id] = Voice{def};
  voices_[id].def.volume = std::clamp(def.volume, 0.0f, 1.0f);
  return id;
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  voices_.erase(id);
}

bool Mixer::Exists(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return voices_.contains(id);
}

bool Mixer::IsPaused(VoiceId id) const {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  return it != voices_.end() && it->second.paused;
}

void Mixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.def.volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetMute(VoiceId id, bool mute) {
  std::lock_guard lock(mutex_);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.def.mute = mute;
}

void Mixer::SetLoop(VoiceId id, bool loop, double now) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.def.loop == loop) return;
  Voice& v = it->second;
  // Leaving a loop keeps the place within the current turn, so the clip plays out.
  const double len = v.def.clip ? v.def.clip->lengthSeconds() : 0.0;
  if (!loop && len > 0.0) {
    double t = Offset(v, now);
    // Skips the whole turns already played. With a 0.1 s clip started at 0 and now at 0.25, two
    // turns are dropped, start becomes 0.2 and the offset is 0.05.
    if (t > len) v.def.start += std::floor(t / len) * len;
  }
  v.def.loop = loop;
}

void Mixer::Pause(VoiceId id, double now) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.paused) return;
  it->second.paused = true;
  it->second.pausedAt = now;
}

void Mixer::Resume(VoiceId id, double now) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.paused) return;
  Voice& v = it->second;
  // A voice due at 5, paused at 2 and resumed at 4, now starts at 7 and still has 3 seconds to
  // wait.
  v.def.start += now - v.pausedAt;  // also pushes a start that was still waiting
  v.paused = false;
}

// Negative while the voice is still waiting for its start.
double Mixer::Offset(const Voice& v, double now) { return (v.paused ? v.pausedAt : now) - v.def.start; }

double Mixer::Position(VoiceId id, double now) const {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return 0.0;
  const Voice& v = it->second;
  const double len = v.def.clip ? v.def.clip->lengthSeconds() : 0.0;
  double t = Offset(v, now);
  if (t <= 0.0 || len <= 0.0) return 0.0;
  return v.def.loop ? std::fmod(t, len) : std::min(t, len);
}

std::vector<Mixer::VoiceId> Mixer::EndFinished(double now) {
  std::lock_guard lock(mutex_);
  std::vector<VoiceId> ended;
  for (auto it = voices_.begin(); it != voices_.end();) {
    const Voice& v = it->second;
    const double len = v.def.clip ? v.def.clip->lengthSeconds() : 0.0;
    // A voice without a clip has length 0, so it ends as soon as its start is reached. The slack
    // keeps a rounded sum just short of the end from costing another frame.
    if (!v.paused && !v.def.loop && Offset(v, now) + kClockSlack >= len) {
      ended.push_back(it->first);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  return ended;
}

size_t Mixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void Mixer::Mix(float* out, int frames, int channels, int rate, double time) const {
  std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
  if (rate <= 0 || channels <= 0) return;
  std::lock_guard lock(mutex_);
  for (const auto& [id, v] : voices_) {
    const AudioClip* clip = v.def.clip.get();
    if (v.paused || v.def.mute || v.def.volume <= 0.0f || !clip || clip->silent() || clip->samples() == 0) continue;
    const int clipFrames = clip->samples();
    for (int i = 0; i < frames; ++i) {
      // Position in clip samples, fractional when the rates differ: a 24000 Hz clip on a 48000 Hz
      // output advances by half a sample per frame.
      double pos = (time + static_cast<double>(i) / rate - v.def.start) * clip->frequency();
      if (pos < 0.0) continue;
      if (v.def.loop) pos = std::fmod(pos, static_cast<double>(clipFrames));
      const int at = static_cast<int>(pos);
      // Later frames lie even further on, so the rest of the block has nothing from this voice.
      if (at >= clipFrames) break;
      const float frac = static_cast<float>(pos - at);
      // The last sample blends into the first when looping, which avoids a step at the seam;
      // otherwise it is held.
      const int next = at + 1 < clipFrames ? at + 1 : (v.def.loop ? 0 : at);
      for (int c = 0; c < channels; ++c) {
        const int src = std::min(c, clip->channels() - 1);  // mono feeds every channel
        const float s = clip->Sample(at, src) * (1.0f - frac) + clip->Sample(next, src) * frac;
        out[static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] += s * v.def.volume;
      }
    }
  }
  // Clamping waits until all voices are summed, so loud voices of opposite sign can still cancel
  // out.
  for (size_t i = 0; i < static_cast<size_t>(frames) * static_cast<size_t>(channels); ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
