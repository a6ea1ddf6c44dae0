// SoundSourceData: a sound sheet, the data asset a scene hands to the sound manager.
//
// Rows are kept in sheet order; the key dictionary is built by Init (the first row
// of a repeated key wins), which also reloads every localised row's clips from the
// current language pack. A sheet never initialised builds its dictionary on the
// first lookup. Sheet assets are JSON files in the exchange form (sound_sheet.h),
// loaded through Resources (see sound_sheet_loader.h); rows that are not localised
// get their clips from their channel's resource folder at load.
//
// Main thread only. Rows are shared: a row handed out stays valid after Clear.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.h"
#include "module/sound/sound_sheet.h"
#include "module/sound/sound_source.h"

namespace Pavix::Module::Sound {

class SoundSourceData : public engine::Asset {
 public:
  using Dictionary = std::unordered_map<std::string, std::shared_ptr<SoundSource>>;

  std::vector<std::shared_ptr<SoundSource>> soundSourceList;

  // Rebuilds the key dictionary; localised rows reload their clips from the pack.
  void Init();
  // The dictionary; runs Init first when it is empty.
  const Dictionary& GetSoundSourcesDic();
  // The row of `key`, or null.
  std::shared_ptr<SoundSource> GetSoundSourceByKey(const std::string& key);
  // A localised row's clips from the current language pack (names not found skipped).
  void LoadFromBundleSound(SoundSource& row);

  // The exchange form, rows in list order.
  SoundSheet ToSoundSheet() const;
  void Add(std::shared_ptr<SoundSource> row);
  // Empties the row list; the dictionary stays until the next Init.
  void Clear() { soundSourceList.clear(); }
  // Writes the sheet back in the exchange form, atomically, to the file named by
  // OpenForWriting (the sheet tools do that). In the game no sheet is opened for
  // writing, so Save does nothing. False when a write was due and failed.
  bool Save();
  void OpenForWriting(std::string file) { _saveFile = std::move(file); }
  const std::string& SaveFile() const { return _saveFile; }

  // Inspector support: marks the row, moves it to the front and logs it.
  void PlayStateForEditor(const std::shared_ptr<SoundSource>& row);
  void ResetPlayStateForEditor();

 private:
  Dictionary _soundDict;
  std::string _saveFile;
};

}  // namespace Pavix::Module::Sound
