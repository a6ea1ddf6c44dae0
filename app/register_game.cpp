#include "register_game.h"

#include "engine/core/engine.h"
#include "game/frame/register.h"
#include "module/register_module.h"

void RegisterGameTypes(engine::Engine& engine) {
  Pavix::Module::RegisterModuleTypes(engine);
  Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(engine);
}
