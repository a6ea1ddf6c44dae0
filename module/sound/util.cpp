/*
 * Looks up sheet rows by key; the search over several sheets runs the single-sheet lookup on each
 * and accepts a key only when one sheet holds it.
 */
#include "module/sound/util.h"

namespace Pavix::Module::Sound {

std::shared_ptr<SoundSource> Util::GetSoundSourceNull(SoundSourceData* sheet, const std::string& key) {
  return sheet ? sheet->GetSoundSourceByKey(key) : nullptr;
}

std::shared_ptr<SoundSource> Util::GetSoundSourceNull(const std::vector<std::shared_ptr<SoundSourceData>>& sheets,
                                                      const std::string& key) {
  std::shared_ptr<SoundSource> found;
  int count = 0;
  for (const std::shared_ptr<SoundSourceData>& sheet : sheets) {
    // The loop goes on after a match, so a key in two sheets reaches count 2 and gives null.
    if (auto row = GetSoundSourceNull(sheet.get(), key)) {
      found = std::move(row);
      ++count;
    }
  }
  if (count == 1) return found;
  if (count > 1)
    engine::LogError("duplicated key (SoundSourceDataCount :: " + std::to_string(sheets.size()) +
                     " key count :: " + std::to_string(count) + ")");
  else
    engine::LogError(key + " :: not exist key");
  return nullptr;
}

}  // namespace Pavix::Module::Sound
