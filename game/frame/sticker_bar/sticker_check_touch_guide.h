// StickerCheckTouchGuide: the finger guide of a bar: a trigger area on the bar
// whose group guide hints (every 4 s while the bar is idle, with a sound) the
// sticker that entered the area last. The group guide is added to the guide's
// own object at creation. Main thread.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frame/group_touch_guide.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

class StickerCheckTouchGuide : public engine::Component {
 public:
  // Seconds before the first hint and between hints.
  static constexpr float kHintDelay = 4.0f;

  std::string NontouchSound = "topping_topping_guide";
  float scale = 1.2f;
  engine::Ref<GroupTouchGuide> _touchGuide;

  void Awake() override;
  // The entering collider's object becomes the one candidate; the wait goes on.
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Play();
  void Pause();
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
