// Registers the intro scene's component types (IntroScene, IntroScene_Character).
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Quilvara::Scripts::Intro {

void RegisterIntroTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Intro
