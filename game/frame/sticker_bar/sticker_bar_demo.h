// StickerBarDemo: the director of the scene "Demo_Stickers", where a vertical
// bar with its finger guide, a horizontal bar that drops in and a draggable
// tool play without a stage. It hands the scene's sound sheet to the sound
// manager and stands in for the item panel: in its first frame it places each
// bar from its first sticker (which drops the horizontal row in), marks the
// stickers priced 0 as bought and shows every price tag; `inputDelay` seconds
// after the start (the row has landed) it switches the bars' input on.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frame/sticker_bar/sticker_bar.h"
#include "module/sound/sound_source_data.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

class StickerBarDemo : public engine::Component {
 public:
  std::shared_ptr<Pavix::Module::Sound::SoundSourceData> soundData;
  std::vector<engine::Ref<StickerBar>> bars;
  float inputDelay = 1.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowProducts(StickerBar& bar);
  void ArmBars();

  float _startTime = 0.0f;
  bool _placed = false;
  bool _armed = false;
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
