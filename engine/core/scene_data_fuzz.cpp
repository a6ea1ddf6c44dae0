// libFuzzer target: scene data and templates through the scene builder, with the
// core types registered. The builder reads every member through typed accessors
// and logs what does not fit, so any throw, crash or sanitizer report fails the run.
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
  e->world().BeginBuild();
  std::vector<engine::GameObject*> roots = builder.BuildScene(*doc, 1, "fuzz scene");
  e->world().EndBuild(roots);
  if (engine::GameObject* t = builder.BuildTemplate(*doc, "fuzz template")) e->world().DestroyImmediate(t);
  e->world().DestroySceneObjects();
  return 0;
}
