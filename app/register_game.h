// Registers every game layer's component types with an engine (explicit
// registration, called by the game executable and by tests of whole scenes).
#pragma once

namespace engine {
class Engine;
}

void RegisterGameTypes(engine::Engine& engine);
