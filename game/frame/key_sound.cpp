/*
 * Forwards play and stop requests by key to the sound manager's extension, fetched anew on each
 * call; while there is none, requests are dropped, not queued.
 */
#include "game/frame/key_sound.h"

#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

void PlayKeySound(const std::string& key) {
  if (key.empty()) return;
  if (auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension()) ext->Play(key);
}

void StopKeySound(const std::string& key) {
  if (key.empty()) return;
  if (auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension()) ext->Stop(key);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
