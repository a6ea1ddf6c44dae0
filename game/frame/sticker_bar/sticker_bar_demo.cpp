/*
 * Drives the bars from the engine's callbacks: Awake hands over sound data, the first Update
 * places the bars and fills their price tags, and a later Update arms them. The flags `_placed`
 * and `_armed` make each step run once.
 */
#include "game/frame/sticker_bar/sticker_bar_demo.h"

#include "engine/core/time.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

void StickerBarDemo::Awake() {
  if (soundData) Pavix::Module::Sound::SoundManager::Instance()->InitSoundSourceData(soundData);
}

void StickerBarDemo::Start() { _startTime = engine::Time::time(); }

void StickerBarDemo::Update() {
  if (!_placed) {
    // As the panel shows a bar: placed from its first sticker, which starts the
    // horizontal row's drop-in.
    _placed = true;
    for (auto& ref : bars) {
      if (StickerBar* bar = ref.Get()) {
        bar->SetCustomPosition(0);
        ShowProducts(*bar);
      }
    }
  }
  // Measured from Start: with the default 1.0 and a start at 3.0, input comes on in the first
  // frame at or after 4.0.
  if (!_armed && engine::Time::time() - _startTime >= inputDelay) ArmBars();
}

void StickerBarDemo::ShowProducts(StickerBar& bar) {
  for (auto& set : bar.sets) {
    if (!set) continue;
    for (auto& s : set->stickers) {
      StickerBase* sticker = s.Get();
      if (!sticker) continue;
      sticker->isBuy = sticker->price == 0;
      // No heart count is read here, so true presents every price as affordable.
      sticker->SetProduct(true);
    }
  }
}

void StickerBarDemo::ArmBars() {
  _armed = true;
  for (auto& ref : bars) {
    if (StickerBar* bar = ref.Get()) bar->EnableInput(true);
  }
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
