// SoundSheet: the exchange form of a sound sheet, one JSON object
//   {"datas": [{"category1": "", "category2": "", "type": "Effect", "localize": false,
//               "file_name": "eff_pop", "ext": "wav", "delay": 0.0, "loop": false,
//               "interval": 0.0, "volume": 1.0, "overlap": -1, "key": "eff_pop"}, ...]}
// Sheet assets are stored in this form and the spreadsheet sync reads and writes it.
// Clips, idx and the inspector marker are not part of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/json_record.h"

namespace Pavix::Module::Sound {

struct SoundSheetRow {
  std::string category1;
  std::string category2;
  std::string type;  // "Bgm", "Narration", "Effect" or "UI"
  bool localize = false;
  std::string file_name;
  std::string ext;
  float delay = 0.0f;
  bool loop = false;
  float interval = 0.0f;
  float volume = 0.0f;
  int32_t overlap = 0;
  std::string key;
};
QV_RECORD(SoundSheetRow, category1, category2, type, localize, file_name, ext, delay, loop, interval, volume, overlap,
          key)

struct SoundSheet {
  std::vector<SoundSheetRow> datas;
};
QV_RECORD(SoundSheet, datas)

}  // namespace Pavix::Module::Sound
