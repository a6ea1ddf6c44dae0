/*
 * Keeps one sticker as the hint candidate of a group guide and plays a sound when a hint starts.
 * Awake creates that guide, so Play, Pause and trigger events do nothing before it.
 */
#include "game/frame/sticker_bar/sticker_check_touch_guide.h"

#include "engine/core/bind_to.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

void StickerCheckTouchGuide::Awake() {
  GroupTouchGuide* guide = gameObject()->AddComponent<GroupTouchGuide>();
  _touchGuide = engine::Ref<GroupTouchGuide>(guide);
  guide->onStartGuide = engine::BindTo(engine::Ref<engine::Object>(this), [this] {
    // The name is read at each hint, so it can change after Awake, and an empty one keeps hints
    // silent; `scale` is copied once.
    if (NontouchSound.empty()) return;
    if (auto* sound = Pavix::Module::Sound::SoundManager::Instance()->Extension()) sound->Play(NontouchSound);
  });
  guide->scale = scale;
  guide->Play(kHintDelay, 0);
}

void StickerCheckTouchGuide::OnTriggerEnter2D(engine::Collider2D* other) {
  GroupTouchGuide* guide = _touchGuide.Get();
  if (!guide || !other) return;
  // Clearing first keeps a single candidate, which stays until another collider enters.
  guide->RemoveAllObjectNoReset();
  guide->AddObject(other->gameObject());
}

void StickerCheckTouchGuide::Play() {
  if (GroupTouchGuide* guide = _touchGuide.Get()) guide->Play(kHintDelay, 0);
}

void StickerCheckTouchGuide::Pause() {
  if (GroupTouchGuide* guide = _touchGuide.Get()) guide->Pause();
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
