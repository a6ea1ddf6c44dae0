// SourceData: what a play returns and what every live source keeps about itself.
// The empty record (nothing played) has every field zero or empty.
#pragma once

#include <string>

#include "module/sound/sound_types.h"

namespace Pavix::Module::Sound {

struct SourceData {
  std::string key;
  ESoundType eType = ESoundType::Bgm;
  EAudioState eState = EAudioState::Playing;
  float length = 0.0f;   // the chosen clip's length, seconds (-1: a repeat loop started)
  std::string filename;  // the chosen clip's name; empty for UI sounds
  float delay = 0.0f;    // the start delay (0 for background music)
};

}  // namespace Pavix::Module::Sound
