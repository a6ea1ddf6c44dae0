#include "scenes/register_scenes.h"

#include "engine/core/engine.h"

namespace Game::Quilvara::Scripts {

void RegisterScenesTypes(engine::Engine& engine) {
  static_cast<void>(engine);
}

}  // namespace Game::Quilvara::Scripts
