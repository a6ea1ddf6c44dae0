// How a sheet row's file name turns into clips.
//
// A file name is one clip name, or a clip set: a prefix, one start digit, "~" and
// an end number ("narr_hello1~3" stands for "narr_hello1", "narr_hello2",
// "narr_hello3"; "eff_pop8~11" for 8 to 11). Only the last character before "~"
// is the start number; the end number is decimal and may have several digits. A
// start above the end names nothing; the prefix may be empty ("1~3" stands for
// "1", "2", "3"). A set with no start digit or no decimal end number (or one above
// kMaxClipSetEnd) is malformed: the row gets no clips and one error line names it.
//
// Rows that are not localised take their clips from their channel's resource
// folder (BGM_PATH_ROOT, ...) when a sheet asset is loaded; localised rows take
// theirs from the language pack when the sheet is initialised. Names that are not
// found are skipped. Main thread only (loads go through the current engine).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "module/sound/sound_source.h"

namespace Pavix::Module::Sound {

inline constexpr const char* BGM_PATH_ROOT = "Sound/BGM/";
inline constexpr const char* NARRATION_PATH_ROOT = "Sound/Narration/";
inline constexpr const char* EFFECT_PATH_ROOT = "Sound/Effect/";
inline constexpr const char* UI_PATH_ROOT = "Sound/UI/";
inline constexpr int kMaxClipSetEnd = 9999;

struct ClipNames {
  std::vector<std::string> names;
  std::string error;  // why a clip set could not be read; empty when it could
  bool ok() const { return error.empty(); }
};

// The names `fileName` stands for (pure).
ClipNames ExpandClipNames(std::string_view fileName);

// The names of a row's clips; a malformed set logs "SOUND: ..." naming the row and
// gives none.
std::vector<std::string> RowClipNames(const SoundSource& row);

// The resource folder of a channel's clips ("" for a value outside the enum).
const char* ResourceRootOf(ESoundType type);

// The clips root + name for each name, in order; a name that leaves the resource
// folder is refused and a missing clip warned about once (naming row `key`) and skipped.
std::vector<std::shared_ptr<engine::AudioClip>> LoadClipsAt(const std::string& root,
                                                             const std::vector<std::string>& names,
                                                             const std::string& key);

// The row's clips from its channel's resource folder, in name order; each missing
// clip is warned about once and skipped.
std::vector<std::shared_ptr<engine::AudioClip>> LoadClipsFromResources(const SoundSource& row);

}  // namespace Pavix::Module::Sound
