// PrincessDemo: the director of the princess demo scene. At start it gives each
// of the three race princesses her race look and the basic dress, and the fourth
// a random look; a tap on the fourth draws a new one.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "game/frame/character/character.h"

namespace Tavoli::Quilvara::Scripts::Common::Character {

class PrincessDemo : public engine::Component {
 public:
  std::vector<engine::Ref<Character>> races;  // white, asian, black
  engine::Ref<Character> randomLook;

  void Start() override;
  void Reroll();
};

}  // namespace Tavoli::Quilvara::Scripts::Common::Character
