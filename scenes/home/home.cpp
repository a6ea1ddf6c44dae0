/*
 * Runs the home screen's sounds through the shared SoundManager: Start begins music, narration and
 * ambience, and PlayButtonSound ends the ambience.
 */
#include "scenes/home/home.h"

#include "module/services/admob_controller.h"
#include "module/services/firebase_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Home {

using Pavix::Module::Sound::SoundManager;

void Home::Start() {
  AdmobController::HideBannerAds();
  if (title) title->SetNativeSize();
  SoundManager* sound = SoundManager::Instance();
  // Comes before the Play calls, so the scene's own sheet is already handed over when they name
  // their sounds.
  if (soundSourceData) sound->InitSoundSourceData(soundSourceData);
  sound->Extension()->Play("bgm_home");
  sound->Extension()->Play("narr_title");
  sound->Extension()->Play("home_embience");
  FirebaseManager::Instance()->SessionStart("Home");
}

void Home::PlayButtonSound() {
  SoundManager::Instance()->Extension()->Play("eff_button_17");
  SoundManager::Instance()->Extension()->Stop("home_embience");
}

}  // namespace Tavoli::Quilvara::Scripts::Home
