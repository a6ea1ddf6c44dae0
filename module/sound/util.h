// Util: the sound module's static helpers: sheet row lookups and a uniform pick.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "module/sound/sound_source_data.h"

namespace Pavix::Module::Sound {

class Util {
 public:
  // The sheet's row of `key`, or null (no log).
  static std::shared_ptr<SoundSource> GetSoundSourceNull(SoundSourceData* sheet, const std::string& key);
  // The row of `key` when exactly one sheet has it; null with an error line when
  // several or none have it.
  static std::shared_ptr<SoundSource> GetSoundSourceNull(const std::vector<std::shared_ptr<SoundSourceData>>& sheets,
                                                         const std::string& key);
  // The element at a uniformly drawn index (the engine's seeded generator). An
  // empty list gives a default value and an error line.
  template <class T>
  static T SelectRandom(const std::vector<T>& list) {
    if (list.empty()) {
      engine::LogError("SOUND: SelectRandom was given an empty list");
      return T{};
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
};

}  // namespace Pavix::Module::Sound
