/*
 * Moves the background with the scroll routine the props use, its step scaled by frame time and
 * its per-piece hook left empty.
 */
#include "game/event/party/party_scene_scroll_bg.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/event/party/party_scene_scroll_object.h"

namespace Game::Quilvara::Scripts::Party {

void PartyScene_ScrollBg::Update() {
  if (!isMove) return;
  ScrollPieces(objects, engine::Time::deltaTime() * kSpeed, kWrapY, resetPositionX, distanceY,
               [](engine::Transform*) {});
}

}  // namespace Game::Quilvara::Scripts::Party
