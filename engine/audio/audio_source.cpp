/*
 * Turns a source's play calls into mixer voices and keeps only their ids: voice_ for the main
 * play, 0 when there is none, and oneShots_ for the extra ones. Play and PlayDelayed both reduce
 * to PlayScheduled, which shares Start with PlayOneShot. Setters store the value first and then
 * pass it to the running voice, so they also work without an audio service, which is looked up
 * afresh on each call. Disabling, destroying and the destructor all end in StopAll.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/field_codecs.h"

namespace engine {

AudioSource::~AudioSource() { StopAll(); }

// Scene data goes through the setters, so a volume of 3 in a scene is clamped to 1 like one set
// from code.
void AudioSource::Register(TypeRegistry& types) {
  types.Add<AudioSource>("AudioSource")
      .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
      .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
      .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float v) {
  // std::clamp would let a NaN through, so non-finite values are caught first; infinity therefore
  // gives 0, not 1.
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (AudioSystem* a = AudioSystem::Current()) a->mixer().SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool on) {
  loop_ = on;
  // The clock time lets a voice that leaves its loop finish the current turn: 3.0625 s into
  // looping a 0.25 s clip, 0.1875 s are still to play.
  if (AudioSystem* a = AudioSystem::Current()) a->mixer().SetLoop(voice_, on, a->dspTime());
}

void AudioSource::SetMute(bool on) {
  mute_ = on;
  if (AudioSystem* a = AudioSystem::Current()) {
    a->mixer().SetMute(voice_, on);
    // Mute reaches running one-shots too, whereas volume and loop changes touch only the main
    // voice.
    for (Mixer::VoiceId id : oneShots_) a->mixer().SetMute(id, on);
  }
}

// Returns the new voice's id, or 0 when nothing was started; callers rely on 0 meaning no voice.
Mixer::VoiceId AudioSource::Start(const std::shared_ptr<AudioClip>& clip, double at, bool loop, float volume,
                                  bool oneShot) {
  AudioSystem* a = AudioSystem::Current();
  if (!a) {
    LogWarningOnce("audio:none", "AUDIO: no audio service in this engine; sources stay silent");
    return 0;
  }
  if (!clip) {
    LogWarningOnce("audio:noclip:" + name(), "AUDIO: \"" + name() + "\" was asked to play without a clip");
    return 0;
  }
  // Recorded at the request, with the time the sound is due, so a scheduled play is listed before
  // it is heard.
  a->Record({clip->name(), name(), at, volume, loop, mute_, oneShot});
  return a->mixer().Start({clip, at, loop, mute_, volume});
}

void AudioSource::Play() { PlayScheduled(AudioSettings::dspTime()); }

// Zero, negative and non-finite delays all mean now.
void AudioSource::PlayDelayed(float seconds) {
  PlayScheduled(AudioSettings::dspTime() + (std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f));
}

void AudioSource::PlayScheduled(double at) {
  // The old voice is stopped before its id is overwritten, or nothing could stop it later. This
  // happens even if Start then fails, so playing without a clip still silences the source.
  if (AudioSystem* a = AudioSystem::Current()) a->mixer().Stop(voice_);
  voice_ = Start(clip_, std::isfinite(at) ? at : AudioSettings::dspTime(), loop_, volume_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  AudioSystem* a = AudioSystem::Current();
  // Ended one-shots are dropped only here, which keeps the list from growing with every click.
  if (a) std::erase_if(oneShots_, [a](Mixer::VoiceId id) { return !a->mixer().Exists(id); });
  // The volume is fixed at the start: 0.5 with a scale of 0.5 plays at 0.25, and a later SetVolume
  // does not change it.
  float v = std::clamp(volume_ * (std::isfinite(volumeScale) ? volumeScale : 0.0f), 0.0f, 1.0f);
  if (Mixer::VoiceId id = Start(clip, AudioSettings::dspTime(), false, v, true)) oneShots_.push_back(id);
}

void AudioSource::Stop() {
  if (AudioSystem* a = AudioSystem::Current()) a->mixer().Stop(voice_);
  voice_ = 0;
}

void AudioSource::StopAll() {
  Stop();
  if (AudioSystem* a = AudioSystem::Current())
    for (Mixer::VoiceId id : oneShots_) a->mixer().Stop(id);
  oneShots_.clear();
}

// voice_ is kept, since UnPause needs the id to continue from the held position; one-shots play
// on.
void AudioSource::Pause() {
  if (AudioSystem* a = AudioSystem::Current()) a->mixer().Pause(voice_, a->dspTime());
}

void AudioSource::UnPause() {
  if (AudioSystem* a = AudioSystem::Current()) a->mixer().Resume(voice_, a->dspTime());
}

// The voice is looked up in the mixer because voice_ keeps its id after a clip has run out.
bool AudioSource::isPlaying() const {
  AudioSystem* a = AudioSystem::Current();
  return a && voice_ != 0 && a->mixer().Exists(voice_) && !a->mixer().IsPaused(voice_);
}

float AudioSource::time() const {
  AudioSystem* a = AudioSystem::Current();
  return a ? static_cast<float>(a->mixer().Position(voice_, a->dspTime())) : 0.0f;
}

// Runs on every enabling, so with playOnAwake a source that was disabled starts its clip from the
// beginning.
void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { StopAll(); }
void AudioSource::OnDestroy() { StopAll(); }

}  // namespace engine
