/*
 * Passes the scene name to the current engine's scene manager, so an engine must be running.
 */
#include "game/frame/placeholder_home.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

void PlaceholderHome::LoadScene(const std::string& sceneName) {
  engine::Engine::Current()->scenes().LoadScene(sceneName);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
