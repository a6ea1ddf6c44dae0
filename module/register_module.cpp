#include "module/register_module.h"

#include "engine/core/engine.h"

namespace Pavix::Module {

void RegisterModuleTypes(engine::Engine& engine) {
  (void)engine;
}

}  // namespace Pavix::Module
