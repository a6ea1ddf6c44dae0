// SoundSource: one row of a sound sheet. Plain data: the sheet owns its rows
// (shared, so a row handed out stays valid while the sheet changes its list).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "module/sound/sound_types.h"

namespace Pavix::Module::Sound {

class SoundSource {
 public:
  std::string category1;  // grouping labels of the sheet; not used when playing
  std::string category2;
  ESoundType type = ESoundType::Bgm;
  bool localize = false;  // clips come from the language pack (at sheet Init)
  std::string fileName;   // a clip name, or a clip set "prefix" + digit + "~" + end number
  std::string ext;        // descriptive only
  float delay = 0.0f;
  bool loop = false;      // effects only
  float interval = 0.0f;  // a looping effect with interval > 0 repeats with a pause
  float volume = 0.0f;    // multiplied by the channel volume
  int overlap = 0;        // effects: most live sources of this key; < 0 unlimited; 0 refused
  std::string key;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  int idx = 0;           // the row's position, kept by the sheet sync
  bool playing = false;  // inspector marker; not used when playing

  bool HasClip() const { return !clips.empty(); }
};

}  // namespace Pavix::Module::Sound
