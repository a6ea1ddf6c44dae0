#include "game/salon/register_salon.h"

#include "engine/core/engine.h"

namespace Game::Quilvara::Scripts {

void RegisterSalonTypes(engine::Engine& engine) {
  static_cast<void>(engine);
}

}  // namespace Game::Quilvara::Scripts
