// PrincessHandOver: how the one shared princess passes between the lobby and the
// scenes that show her, and the road of the dress-up chain (the tea or party
// opening, the hair salon and the makeup table in a shuffled order, the dressing
// room, the content's main scene, the lobby).
//
// Between scenes the princess waits "parked": the direct child "Character" of
// the kept GameData object. A scene calls these rules with itself:
//   at creation     TakePrincess       (hair, makeup, dressing: from the lobby a
//                                       copy of the parked princess, inside the
//                                       chain the parked princess herself; tea and
//                                       party: the parked princess, else their own)
//   opening's end   EndOpening         (the chain starts: its main scene noted,
//                                       the custom scenes shuffled, the first opened)
//   last stage      RouteAfterLastStage (the lobby, the next scene of the chain,
//                                       the dressing room or back to the main scene)
//   MoveScene       HandOver           (who is parked when the scene is left;
//                                       before the base MoveScene, after it where
//                                       BaseMovesFirst)
// Scene changes go through the scene's own (virtual) MoveScene.
//
// Parking keeps at most one princess parked: a scene's princess that is parked
// replaces (destroys) any other parked one, and GameData's shared princess
// (`_character`) follows whichever princess is parked, so the next
// GameData::GetCharacter hands her out instead of making a second one. A rule
// that finds no princess to park leaves the parked one alone.
//
// Main thread only; nothing is kept between calls.
#pragma once

#include <string>

#include "game/frame/character/character.h"
#include "game/frame/game_scene.h"

namespace Game::Quilvara::Scripts::Chain {

class PrincessHandOver {
 public:
  using GameScene = Tavoli::Quilvara::Scripts::Common::GameScene;
  using Character = Tavoli::Quilvara::Scripts::Common::Character::Character;

  // The scenes that take the shared princess.
  enum class EScene { Hair, Makeup, Dress, AfternoonTea, Party };

  static constexpr const char* kCharacterName = "Character";
  static constexpr const char* kDressPhase = "Dress_phase";
  static constexpr const char* kDressBoxCollider = "DressBoxCollider";
  static constexpr const char* kMoveCharacterTween = "MoveCharacterTween";
  static constexpr int kSortingOrder = 5;

  // --- The parking place ---
  // The parked princess: GameData's first direct child "Character" carrying the
  // rig; null when none is parked.
  static Character* Parked();
  // Parks `cha`: every other parked princess is destroyed, she moves under the
  // GameData object (world placement and active flag kept), her hair layers stop
  // taking strokes, and she becomes GameData's shared princess. Null: nothing.
  static void Park(Character* cha);
  // The scene's princess: the first direct child "Character" of its sceneRoot
  // carrying the rig; null when there is none.
  static Character* ScenePrincess(const GameScene& scene);

  // --- The rules ---
  // At the scene's creation, before its first stage starts. Returns the princess
  // the stages work on, or null where they keep the one the scene data gives them
  // (hair, makeup and dressing with no princess parked).
  static Character* TakePrincess(GameScene& scene, EScene kind);
  // The end of a tea or party opening: moveSceneFrom = the active scene's name
  // without "_OP", customScenes shuffled in place, the first custom scene opened
  // with the white fade and customsSceneIdx advanced.
  static void EndOpening(GameScene& scene);
  // After the last stage of the hair, makeup or dressing scene.
  static void RouteAfterLastStage(GameScene& scene, EScene kind);
  // The princess handling of the scene's MoveScene override (after CheckChange,
  // the tween kill and the stage's routine stop).
  static void HandOver(GameScene& scene, EScene kind);
  // The tea scene parks its princess after the base MoveScene; the others before.
  static bool BaseMovesFirst(EScene kind) { return kind == EScene::AfternoonTea; }
};

}  // namespace Game::Quilvara::Scripts::Chain
