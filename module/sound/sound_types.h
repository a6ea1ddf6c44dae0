// The channel and play-state enums of the sound module, named as the sheets and
// the exchange form write them ("Bgm", "Narration", "Effect", "UI").
#pragma once

#include "engine/data/json_record.h"

namespace Pavix::Module::Sound {

enum class ESoundType : int { Bgm = 0, Narration = 1, Effect = 2, UI = 3 };
QV_ENUM(ESoundType, Bgm, Narration, Effect, UI)

enum class EAudioState : int { Playing = 0, Pause = 1 };
QV_ENUM(EAudioState, Playing, Pause)

}  // namespace Pavix::Module::Sound
