// skelgen: writes placeholder skeleton data and its sprite recipes.
//   skelgen <description.json> [<resources folder>]   (default: assets/Resources)
#include <cstdio>
#include <string>

#include "engine/core/scene_builder.h"
#include "skeleton_generator.h"

// Exit code 2 means wrong usage and 1 means a failure to read, generate or write.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: skelgen <description.json> [<resources folder>]\n");
    return 2;
  }
  std::string text;
  if (!engine::ReadTextFile(argv[1], text)) {
    std::fprintf(stderr, "skelgen: cannot read %s\n", argv[1]);
    return 1;
  }
  // With exceptions off, malformed text gives a discarded value. That is not an object, so
  // Generate reports it like any other fault.
  nlohmann::json description = nlohmann::json::parse(text, nullptr, false);
  skelgen::Output out = skelgen::Generate(description);
  // Prints the whole list before leaving, so the user can correct several faults in one pass.
  for (const std::string& e : out.errors) std::fprintf(stderr, "skelgen: %s: %s\n", argv[1], e.c_str());
  if (!out.ok()) return 1;
  std::string error;
  std::string root = argc == 3 ? argv[2] : std::string(QV_ASSETS_DIR) + "/Resources";
  if (!skelgen::WriteOutput(out, root, error)) {
    std::fprintf(stderr, "skelgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("skelgen: wrote %s and %zu sprite recipes under %s\n", out.dataPath.c_str(), out.recipes.size(), root.c_str());
  return 0;
}
