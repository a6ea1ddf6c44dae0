// TweenDemo: the director of the house-tween demo scene. Each card under `cards`
// is a touch target named after a house tween; its release calls Play with that
// name, and the card plays the tween (moves go out and come back home). Tapping
// the touch-guide card again stops its endless hint.
#pragma once

#include <map>
#include <string>

#include "engine/core/core.h"
#include "engine/tween/tween_handle.h"

namespace Tavoli::Quilvara::Scripts::Common {

class TweenDemo : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cards;  // parent of the cards
  engine::Vector3 curveTarget{0, 0, 0};  // where the curved and direct moves fly to

  void Start() override;
  // Plays the house tween `tween` on the card whose touch target raised the event
  // (or, outside an event, on the card of that name).
  void Play(const std::string& tween);

 private:
  struct Home {
    engine::Vector3 position;
    engine::Vector3 scale;
  };
  void Reset(engine::GameObject* card);
  void PlayOn(engine::GameObject* card, const std::string& tween);

  std::map<std::string, Home> homes_;
  engine::tween::SequenceHandle guide_;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
