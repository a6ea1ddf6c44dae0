#include "scenes/register_scenes.h"

#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "scenes/intro/intro_scene.h"
#include "scenes/intro/register.h"
#include "scenes/lobby/register.h"

namespace Game::Quilvara::Scripts {

void RegisterScenesTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  if (!types.Find(typeid(Intro::IntroScene))) Intro::RegisterIntroTypes(types);
  Lobby::RegisterLobbyTypes(types);
}

}  // namespace Game::Quilvara::Scripts
