#include "register_game.h"

#include "engine/core/engine.h"
#include "module/register_module.h"

void RegisterGameTypes(engine::Engine& engine) {
  Pavix::Module::RegisterModuleTypes(engine);
}
