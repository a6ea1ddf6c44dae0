/*
 * Replays the photo tool: its endCallback loads the countdown in _waiting, and Update switches the
 * tool's object back on when that drops below zero, which starts a new round in the tool's
 * OnEnable.
 */
#include "game/frame/photo/photo_demo.h"

#include "engine/core/time.h"
#include "module/localize/localize_resource_manager.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

void PhotoDemo::Awake() {
  if (soundData) Pavix::Module::Sound::SoundManager::Instance()->InitSoundSourceData(soundData);
  // The error popup's texts come from the pack; played alone, the scene opens the default one.
  auto* texts = Pavix::Module::Localize::LocalizeResourceManager::Instance();
  if (!texts->HasAssetBundle() && texts->LoadStreamingAssetDefault()) texts->LoadTextDataFromBundle("tavoli_text");
}

void PhotoDemo::Start() {
  TakePicture* t = tool.Get();
  if (!t) return;
  engine::Ref<PhotoDemo> self(this);
  t->endCallback = [self] {
    if (PhotoDemo* d = self.Get()) d->_waiting = d->again;
  };
}

void PhotoDemo::Update() {
  if (_waiting < 0) return;
  _waiting -= engine::Time::deltaTime();
  // Passed once per countdown, since the next Update returns at the first test. A negative again
  // never starts one, so the tool would stay off.
  if (_waiting >= 0) return;
  if (TakePicture* t = tool.Get()) t->gameObject()->SetActive(true);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
