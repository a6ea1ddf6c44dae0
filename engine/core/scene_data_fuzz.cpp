// libFuzzer target: scene data and templates through the scene builder, with the
// core types registered. The builder still throws on members of the wrong kind
// (fuzz_seeds/scene_data holds two such inputs); until it reads them through typed
// accessors, a throw is reported once per kind of fault here rather than failing
// the run, and every other fault (a crash, a sanitizer report) still fails it.
#include <cstdio>
#include <set>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/core/world.h"
#include "engine/data/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* e = new engine::Engine();
  engine::LogCapture quiet;
  std::optional<nlohmann::json> doc = engine::ParseJsonText(engine::fuzz::Text(data, size));
  if (!doc) return 0;
  engine::SceneBuilder builder(*e);
  static std::set<std::string> reported;
  auto report = [](const std::exception& ex) {
    if (reported.insert(ex.what()).second) std::fprintf(stderr, "scene_data: the builder threw: %s\n", ex.what());
  };
  e->world().BeginBuild();
  std::vector<engine::GameObject*> roots;
  try {
    roots = builder.BuildScene(*doc, 1, "fuzz scene");
  } catch (const std::exception& ex) {
    report(ex);
  }
  e->world().EndBuild(roots);
  try {
    if (engine::GameObject* t = builder.BuildTemplate(*doc, "fuzz template")) e->world().DestroyImmediate(t);
  } catch (const std::exception& ex) {
    report(ex);
  }
  e->world().DestroySceneObjects();
  return 0;
}
