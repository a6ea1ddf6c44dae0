#include "register_game.h"

#include "engine/core/engine.h"

void RegisterGameTypes(engine::Engine& engine) {
  (void)engine;
}
