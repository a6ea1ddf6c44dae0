// Sheet assets: a scene's sound sheet is a JSON file in the exchange form
// (sound_sheet.h) under assets/Resources, loaded as a SoundSourceData by path
// ("Sound/Sheets/Demo_Sound") or from a scene field of that type.
//
// Rows keep the file's order and get idx 0, 1, 2, ...; a row with an empty key or a
// type that is not exactly "Bgm", "Narration", "Effect" or "UI" is skipped with a
// "SOUND:" line. Rows that are not localised get their clips from their channel's
// resource folder at load; localised ones at the sheet's Init.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "module/sound/sound_source_data.h"

namespace engine {
class Engine;
}

namespace Pavix::Module::Sound {

// A row with the exchange row's values and `type` (no clips; idx 0).
std::shared_ptr<SoundSource> RowFromSheet(const SoundSheetRow& in, ESoundType type);

// A sheet from exchange-form text; null (with a log line) when the text is no sheet.
std::shared_ptr<SoundSourceData> SoundSourceDataFromJson(std::string_view text, const std::string& name);

// Registers the ".json" loader of SoundSourceData assets (a second call replaces it).
void RegisterSoundSheetLoader(engine::Engine& engine);

}  // namespace Pavix::Module::Sound
