#include "game/event/chain/princess_hand_over.h"

namespace Game::Quilvara::Scripts::Chain {

PrincessHandOver::Character* PrincessHandOver::Parked() { return nullptr; }

void PrincessHandOver::Park(Character* cha) { static_cast<void>(cha); }

PrincessHandOver::Character* PrincessHandOver::ScenePrincess(const GameScene& scene) {
  static_cast<void>(scene);
  return nullptr;
}

PrincessHandOver::Character* PrincessHandOver::TakePrincess(GameScene& scene, EScene kind) {
  static_cast<void>(scene);
  static_cast<void>(kind);
  return nullptr;
}

void PrincessHandOver::EndOpening(GameScene& scene) { static_cast<void>(scene); }

void PrincessHandOver::RouteAfterLastStage(GameScene& scene, EScene kind) {
  static_cast<void>(scene);
  static_cast<void>(kind);
}

void PrincessHandOver::HandOver(GameScene& scene, EScene kind) {
  static_cast<void>(scene);
  static_cast<void>(kind);
}

}  // namespace Game::Quilvara::Scripts::Chain
