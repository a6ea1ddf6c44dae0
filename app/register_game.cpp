/*
 * Hands one engine to each layer's registration function in turn, from the module types through
 * frame, mini-game, salon and event types to the scenes; a layer dropped here leaves its component
 * names unknown to that engine.
 */
#include "register_game.h"

#include "engine/core/engine.h"
#include "game/event/register_event.h"
#include "game/frame/register.h"
#include "game/salon/common/register_minigame.h"
#include "game/salon/register_salon.h"
#include "module/register_module.h"
#include "scenes/register_scenes.h"

void RegisterGameTypes(engine::Engine& engine) {
  Pavix::Module::RegisterModuleTypes(engine);
  Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(engine);
  Game::Quilvara::Scripts::RegisterMiniGameTypes(engine);
  Game::Quilvara::Scripts::RegisterSalonTypes(engine);
  Game::Quilvara::Scripts::RegisterEventTypes(engine);
  Game::Quilvara::Scripts::RegisterScenesTypes(engine);
}
