/*
 * Ties string names to members of the two intro components, so that the type registry can reach
 * them by name. The strings are plain literals that the compiler does not compare with the
 * members: renaming a member in C++ leaves its registered name as it was.
 */
#include "scenes/intro/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "scenes/intro/intro_scene.h"
#include "scenes/intro/intro_scene_character.h"

namespace Game::Quilvara::Scripts::Intro {

void RegisterIntroTypes(engine::TypeRegistry& types) {
  // `userInput` and `character` are not registered: Awake fills them from the object tree, while
  // Start reads the three fields listed here.
  types.Add<IntroScene_Character>("IntroScene_Character")
      .Field("raceType", &IntroScene_Character::raceType)
      .Field("idx", &IntroScene_Character::idx)
      .Field("idxText", &IntroScene_Character::idxText)
      .Method("OnRelease", &IntroScene_Character::OnRelease)
      .Method("SetIdx", &IntroScene_Character::SetIdx);
  // The member pointers are formed outside the class, so making a listed member private breaks the
  // build here unless this function is a friend.
  types.Add<IntroScene>("IntroScene")
      .Base<Tavoli::Quilvara::Scripts::Common::GameScene>()
      .Field("enter", &IntroScene::enter)
      .Field("whiteBack", &IntroScene::whiteBack)
      .Field("select", &IntroScene::select)
      .Field("particleList", &IntroScene::particleList)
      .Field("dragParticle", &IntroScene::dragParticle)
      .Field("positions", &IntroScene::positions)
      .Field("characterRoot", &IntroScene::characterRoot)
      .Field("path", &IntroScene::path)
      .Field("lights", &IntroScene::lights)
      .Method("StartStage", &IntroScene::StartStage)
      .Method("OnPressGameRoot", &IntroScene::OnPressGameRoot)
      .Method("OnReleaseGameRoot", &IntroScene::OnReleaseGameRoot)
      .Method("StopDrag", &IntroScene::StopDrag)
      .Method("OnMoveAndSelect", &IntroScene::OnMoveAndSelect);
}

}  // namespace Game::Quilvara::Scripts::Intro
