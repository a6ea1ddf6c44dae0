// IntroScene_Character: one princess of the intro's carousel.
//
// Its object carries the princess's touch area (`userInput`, taken at creation;
// the scene tests it on the drag surface's release and switches its collider)
// and the rig on the child "Character". At start the rig is dressed in
// `raceType` with the basic dress and the race's hair, and `idx` is shown.
// `onReleaseAction` is set by the scene when the choice opens. Main thread only.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/world_text.h"
#include "game/frame/character/character.h"
#include "game/frame/game_data.h"
#include "module/input/user_input.h"

namespace Game::Quilvara::Scripts::Intro {

class IntroScene_Character : public engine::Component {
 public:
  using ERaceType = Tavoli::Quilvara::Scripts::Common::GameData::ERaceType;
  using Character = Tavoli::Quilvara::Scripts::Common::Character::Character;

  std::function<void()> onReleaseAction;
  ERaceType raceType = ERaceType::white;
  engine::Ref<Pavix::Module::Input::UserInput> userInput;
  engine::Ref<Character> character;
  int idx = 0;  // carousel slot: 0 front, 1 and 2 behind
  engine::Ref<engine::ui::WorldText> idxText;

  // The touch area on this object and the rig on the child "Character".
  void Awake() override;
  // The rig in the race, the basic dress and the race's hair; `idx` shown.
  void Start() override;
  // Release of this princess's own touch target: runs onReleaseAction when set.
  void OnRelease();
  void SetIdx(int value);
  // The race number of sound and animation names: 1 white, 2 asian, 3 black.
  int RaceNumber() const { return static_cast<int>(raceType) + 1; }
};

}  // namespace Game::Quilvara::Scripts::Intro
