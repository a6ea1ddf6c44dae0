// GalleryScene: the scene frame of the album "99.QV_BookPageScene" (the book
// itself is BookManager).
//
// The main camera draws in perspective, so the leaves turning about their
// vertical axis show depth; each frame its field of view is set to
// 2 atan(orthographic size / -camera z), which frames the plane z = 0 exactly as
// the orthographic size would (the size itself follows the screen's aspect).
// Back leaves for the lobby with the default transition and the click
// "Album_Back"; while the book has disabled the back button (its zoom view is
// open) back does nothing. Play time runs under "Album" from creation to the
// scene's move. Main thread only.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "game/frame/game_scene.h"

namespace Game::Quilvara::Scripts::Gallery {

class GalleryScene : public Tavoli::Quilvara::Scripts::Common::GameScene {
 public:
  engine::Ref<engine::Camera> _camera;

  void Awake() override;
  void Update() override;
  void OnBackButton() override;
  void MoveScene(const std::string& sceneName, ScreenEffectType type) override;

  // 2 atan(c / k) in degrees.
  static float GetFOV(float c, float k);
};

}  // namespace Game::Quilvara::Scripts::Gallery
