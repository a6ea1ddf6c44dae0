// PartyScene_ScrollBg: the runway's endless background. While `isMove`, every
// frame each piece of `objects` climbs 0.5 units a second on its local y (x
// kept, z 0); a piece that has climbed past local y 12 goes behind the piece
// before it in the array (the last one for the first): local
// (`resetPositionX`, that piece's y - `distanceY`, 0). With the pieces
// `distanceY` apart, the runway never shows a gap. Main thread only.
#pragma once

#include <vector>

#include "engine/core/core.h"

namespace Game::Quilvara::Scripts::Party {

class PartyScene_ScrollBg : public engine::Component {
 public:
  static constexpr float kSpeed = 0.5f;
  static constexpr float kWrapY = 12.0f;

  std::vector<engine::Ref<engine::GameObject>> objects;
  float resetPositionX = 0.0f;
  float distanceY = 10.4f;
  bool isMove = false;

  void Update() override;
};

}  // namespace Game::Quilvara::Scripts::Party
