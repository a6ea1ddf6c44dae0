/*
 * Keeps a sheet's rows in list order, and beside them a dictionary from key to row that Init
 * builds. Lookups use the dictionary alone, so rows added to or cleared from the list do not show
 * there until Init runs again. The same list is the source for the exchange form that Save writes.
 */
#include "module/sound/sound_source_data.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "module/sound/localized_clip.h"
#include "module/sound/sound_clip_names.h"

namespace Pavix::Module::Sound {

namespace {

// Numbers and flags as the inspector line prints them ("1", "0.5", "True").
std::string Text(float v) {
  char buf[32];
  // Without a format to_chars writes the shortest text that reads back as the same float: 1.5
  // gives "1.5" and 2.0 gives "2".
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("NaN");
}
std::string Text(bool v) { return v ? "True" : "False"; }

}  // namespace

void SoundSourceData::Init() {
  _soundDict.clear();
  for (const std::shared_ptr<SoundSource>& row : soundSourceList) {
    // The check comes before the clip loading, so a later row with a repeated key is not reloaded
    // from the pack either.
    if (!row || _soundDict.contains(row->key)) continue;
    if (row->localize) LoadFromBundleSound(*row);
    _soundDict.emplace(row->key, row);
  }
}

const SoundSourceData::Dictionary& SoundSourceData::GetSoundSourcesDic() {
  // A sheet without rows keeps an empty dictionary, so each lookup on it runs Init again.
  if (_soundDict.empty()) Init();
  return _soundDict;
}

std::shared_ptr<SoundSource> SoundSourceData::GetSoundSourceByKey(const std::string& key) {
  const Dictionary& dict = GetSoundSourcesDic();
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : it->second;
}

void SoundSourceData::LoadFromBundleSound(SoundSource& row) {
  // Emptied first so that another Init replaces the clips of the former pack instead of adding to
  // them.
  row.clips.clear();
  for (const std::string& name : RowClipNames(row))
    if (auto clip = GetLocalizedAudioClip(name)) row.clips.push_back(std::move(clip));
}

SoundSheet SoundSourceData::ToSoundSheet() const {
  SoundSheet sheet;
  sheet.datas.reserve(soundSourceList.size());
  for (const std::shared_ptr<SoundSource>& row : soundSourceList) {
    if (!row) continue;
    sheet.datas.push_back({row->category1, row->category2, std::string(engine::data::EnumToName(row->type)),
                           row->localize, row->fileName, row->ext, row->delay, row->loop, row->interval, row->volume,
                           row->overlap, row->key});
  }
  return sheet;
}

bool SoundSourceData::Save() {
  // No file was opened for writing, so nothing was due and this counts as success.
  if (_saveFile.empty()) return true;
  if (engine::files::WriteAtomic(_saveFile, engine::data::ToJson(ToSoundSheet()))) return true;
  engine::LogError("SOUND: the sheet \"" + name() + "\" could not be saved to " + _saveFile);
  return false;
}

void SoundSourceData::Add(std::shared_ptr<SoundSource> row) {
  if (row) soundSourceList.push_back(std::move(row));
}

void SoundSourceData::PlayStateForEditor(const std::shared_ptr<SoundSource>& row) {
  if (!row) return;
  row->playing = true;
  auto it = std::find(soundSourceList.begin(), soundSourceList.end(), row);
  // Rotating moves the row to the front and keeps the order of the others: a, b, c becomes c, a,
  // b. The idx values stay as they were. A row from outside the list is still marked and logged.
  if (it != soundSourceList.end()) std::rotate(soundSourceList.begin(), it, it + 1);
  // Green marks a row that has clips, red one that has none.
  engine::Log("<color=" + std::string(row->HasClip() ? "green" : "red") + ">Play Sound.</color>  type:<b>" +
              std::string(engine::data::EnumToName(row->type)) + "</b> : key:<b>" + row->key + "</b>  fileName:<b>" +
              row->fileName + "</b>  ext:<b>" + row->ext + "</b>  delay:<b>" + Text(row->delay) + "</b>  interval:<b>" +
              Text(row->interval) + "</b> localize:<b>" + Text(row->localize) + "</b>  loop:<b>" + Text(row->loop) +
              "</b>  clipCount:<b>" + std::to_string(row->clips.size()) + "</b>");
}

void SoundSourceData::ResetPlayStateForEditor() {
  for (const std::shared_ptr<SoundSource>& row : soundSourceList)
    if (row) row->playing = false;
}

}  // namespace Pavix::Module::Sound
