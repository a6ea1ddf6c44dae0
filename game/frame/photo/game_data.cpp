/*
 * Reads and writes the album's two stored keys through PlayerPrefs; a key never written reads as
 * an empty name or as 0, so the tutorial then counts as not yet done.
 */
#include "game/frame/photo/game_data.h"

#include "engine/storage/player_prefs.h"

namespace N01::Common::Scripts::Core {

using engine::PlayerPrefs;

std::string GameData::GetLastImageName() { return PlayerPrefs::GetString(SketchbookLastImage, ""); }

void GameData::SetLastImageName(const std::string& name) {
  PlayerPrefs::SetString(SketchbookLastImage, name);
  PlayerPrefs::Save();
}

bool GameData::IsSketchbookTutorial() { return PlayerPrefs::GetInt(SketchbookTutorial, 0) == 0; }

void GameData::DoneSketchbookTutorial() {
  PlayerPrefs::SetInt(SketchbookTutorial, 1);
  PlayerPrefs::Save();
}

}  // namespace N01::Common::Scripts::Core
