// The game executable: a window for a person, or --headless for tests and CI.
#include <cstdio>

#include "engine/player/player.h"
#include "register_game.h"

int main(int argc, char** argv) {
  engine::PlayerOptions options;
  std::string error;
  if (!engine::ParsePlayerOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), engine::PlayerUsage().c_str());
    return 2;
  }
  return engine::RunPlayer(options, RegisterGameTypes);
}
