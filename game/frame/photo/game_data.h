// GameData of the photo store: the two stored keys of the album and the run-time
// flags a capture and the album book share. Distinct from the frame's GameData
// (game/frame/game_data.h), which is a persistent manager; this one is static.
//
// Stored (PlayerPrefs, each write saved at once):
//   "qv_sketchbook_last_image_name"      the file name of the newest capture ("")
//   "qv_sketchbook_game_tutorial_intro"  1 once the album tutorial is done (0)
// Run-time flags live for the process and are not stored: SaveNewImage is set by
// every capture that was written and read and cleared by the album book.
// Main thread only.
#pragma once

#include <string>

namespace N01::Common::Scripts::Core {

class GameData {
 public:
  static inline const std::string SketchbookLastImage = "qv_sketchbook_last_image_name";
  static inline const std::string SketchbookTutorial = "qv_sketchbook_game_tutorial_intro";

  static inline int SketchBookSubIndex = 0;
  static inline bool SaveNewImage = false;
  static inline bool ScreenZoomInOut = false;

  static std::string GetLastImageName();
  static void SetLastImageName(const std::string& name);
  // True while the stored tutorial flag is 0.
  static bool IsSketchbookTutorial();
  static void DoneSketchbookTutorial();
};

}  // namespace N01::Common::Scripts::Core
