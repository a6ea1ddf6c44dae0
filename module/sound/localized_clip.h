// The one place the sound module asks the current language pack for a clip.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace Pavix::Module::Sound {

// The clip `name` of the current language pack, or null when the pack has none
// (or no pack is open). No log: a missing localised clip is an expected case.
// Asks the localisation manager only when it exists; it is never created here.
std::shared_ptr<engine::AudioClip> GetLocalizedAudioClip(const std::string& name);

}  // namespace Pavix::Module::Sound
