/*
 * Runs the album scene around the book: it fits the perspective camera to its orthographic size
 * every frame, leaves for the lobby on back unless the back button is disabled, and measures play
 * time from Awake until a MoveScene call.
 */
#include "scenes/album/gallery_scene.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/frame/game_data.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::Gallery {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::GameScene;

// Gives the vertical angle in degrees that shows a half height of c at distance k; 3.6 at distance
// 10 gives about 39.6. Update passes only distances above 0, so the division is defined.
float GalleryScene::GetFOV(float c, float k) { return 2.0f * std::atan(c / k) * 57.29578f; }

void GalleryScene::Awake() {
  GameScene::Awake();
  FirebaseManager::Instance()->ContentsPlaytimeStart("Album");
  _camera = engine::Ref<engine::Camera>(engine::Camera::main());
}

void GalleryScene::Update() {
  if (engine::Camera* cam = _camera.Get()) {
    const float distance = -cam->transform()->position().z;
    if (distance > 0.0f)
      cam->SetFieldOfView(GetFOV(cam->orthographicSize(), distance));
    else
      engine::LogWarningOnce("album:camera", "GalleryScene : the main camera stands at z >= 0; its view is left as it is");
  }
  GameScene::Update();
}

void GalleryScene::OnBackButton() {
  if (auto* back = backButton.Get(); back && !back->enabled()) return;  // the zoom view holds the back key
  GameScene::OnBackButton();
  MoveScene(GameData::Instance()->Lobby, ScreenEffectType::None);
  FirebaseManager::Instance()->ContentsClick("Album_Back");
}

void GalleryScene::MoveScene(const std::string& sceneName, ScreenEffectType type) {
  GameScene::MoveScene(sceneName, type);
  FirebaseManager::Instance()->ContentsPlaytimeEnd();
}

}  // namespace Game::Quilvara::Scripts::Gallery
