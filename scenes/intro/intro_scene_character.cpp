/*
 * Awake looks up the parts of a princess that Start and the scene then use, so it has to run
 * first. A missing rig or label skips its own step, and the other steps still run.
 */
#include "scenes/intro/intro_scene_character.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace Game::Quilvara::Scripts::Intro {

using Tavoli::Quilvara::Scripts::Common::GameData;

void IntroScene_Character::Awake() {
  userInput = engine::Ref<Pavix::Module::Input::UserInput>(GetComponent<Pavix::Module::Input::UserInput>());
  engine::Transform* child = transform()->Find("Character");
  character = engine::Ref<Character>(child ? child->gameObject()->GetComponent<Character>() : nullptr);
  if (!character) engine::LogWarning("INTRO: princess \"" + name() + "\" has no rig on its child \"Character\"");
}

void IntroScene_Character::Start() {
  if (Character* rig = character.Get()) rig->Init(raceType, GameData::EBasicCostumeType::Dress, true);
  SetIdx(idx);
}

void IntroScene_Character::OnRelease() {
  if (onReleaseAction) onReleaseAction();
}

void IntroScene_Character::SetIdx(int value) {
  // Stored before the label is checked, so a princess without one still holds her slot number.
  idx = value;
  if (engine::ui::WorldText* text = idxText.Get()) text->text = std::to_string(idx);
}

}  // namespace Game::Quilvara::Scripts::Intro
