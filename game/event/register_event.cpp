#include "game/event/register_event.h"

#include "engine/core/engine.h"

namespace Game::Quilvara::Scripts {

void RegisterEventTypes(engine::Engine& engine) {
  static_cast<void>(engine);
}

}  // namespace Game::Quilvara::Scripts
