/*
 * Turns the JSON text of a sound sheet into a SoundSourceData. The registered loader reads the
 * file and passes its text on to be parsed into exchange rows, which are then converted one by
 * one. A file that cannot be read or parsed gives null and an error, while an unusable row costs
 * only itself and a warning.
 */
#include "module/sound/sound_sheet_loader.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "module/sound/sound_clip_names.h"

namespace Pavix::Module::Sound {

namespace {

std::shared_ptr<SoundSource> RowFromExchange(const SoundSheetRow& in, const std::string& sheet, size_t index) {
  // The index counts the rows of the file from 0, skipped ones included, so it can differ from the
  // idx of the loaded row.
  const std::string where = "SOUND: sheet \"" + sheet + "\" row " + std::to_string(index);
  if (in.key.empty()) {
    engine::LogWarning(where + " has no key; it is skipped");
    return nullptr;
  }
  std::optional<ESoundType> type = engine::data::EnumFromName<ESoundType>(in.type);
  if (!type) {
    engine::LogWarning(where + " (\"" + in.key + "\") has the unknown type \"" + in.type + "\"; it is skipped");
    return nullptr;
  }
  auto row = RowFromSheet(in, *type);
  if (!row->localize) row->clips = LoadClipsFromResources(*row);
  return row;
}

}  // namespace

std::shared_ptr<SoundSource> RowFromSheet(const SoundSheetRow& in, ESoundType type) {
  auto row = std::make_shared<SoundSource>();
  row->category1 = in.category1;
  row->category2 = in.category2;
  row->type = type;
  row->localize = in.localize;
  row->fileName = in.file_name;
  row->ext = in.ext;
  row->delay = in.delay;
  row->loop = in.loop;
  row->interval = in.interval;
  row->volume = in.volume;
  row->overlap = in.overlap;
  row->key = in.key;
  return row;
}

std::shared_ptr<SoundSourceData> SoundSourceDataFromJson(std::string_view text, const std::string& name) {
  engine::data::Result<SoundSheet> sheet = engine::data::FromJson<SoundSheet>(text);
  if (!sheet) {
    engine::LogError("SOUND: sheet \"" + name + "\" is not a sound sheet: " + sheet.error());
    return nullptr;
  }
  auto data = std::make_shared<SoundSourceData>();
  data->SetName(name);
  for (size_t i = 0; i < sheet->datas.size(); ++i) {
    if (auto row = RowFromExchange(sheet->datas[i], name, i)) {
      // The list size before the Add is the next free position, so idx has no gaps: if rows 2 and
      // 3 are skipped, row 4 gets idx 2.
      row->idx = static_cast<int>(data->soundSourceList.size());
      data->Add(std::move(row));
    }
  }
  return data;
}

void RegisterSoundSheetLoader(engine::Engine& engine) {
  engine.resources().RegisterLoader<SoundSourceData>(
      {".json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<engine::Asset> {
        std::string text;
        if (!engine::ReadTextFile(file, text)) {
          engine::LogError("SOUND: cannot read the sheet " + file);
          return nullptr;
        }
        // The sheet is named after the last part of its path: "Sound/Sheets/Test" gives "Test". A
        // path without a slash is used whole.
        const size_t slash = path.rfind('/');
        return SoundSourceDataFromJson(text, slash == std::string::npos ? path : path.substr(slash + 1));
      });
}

}  // namespace Pavix::Module::Sound
