/*
 * Checks a scene or template by really loading it under a LogCapture and returning the problems
 * logged on the way; an empty list means none were found. Scene objects are built into the active
 * scene and destroyed again before the result is returned.
 */
#include "engine/core/scene_check.h"

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/core/json_parse.h"
#include "engine/core/scene_builder.h"

namespace engine {
namespace {

std::vector<std::string> CoreProblems(const LogCapture& log) {
  std::vector<std::string> out;
  // The builder's messages are recognised by this prefix, so one logged without it would not be
  // reported.
  for (const LogRecord& r : log.Records())
    if (r.level != LogLevel::Info && r.text.starts_with("CORE:")) out.push_back(r.text);
  return out;
}

}  // namespace

std::vector<std::string> CheckScene(Engine& engine, const std::string& name) {
  LogCapture log(false);
  std::string text;
  if (!ReadTextFile(engine.scenes().ScenePath(name), text)) return {"CORE: scene \"" + name + "\" not found"};
  std::string why;
  std::optional<Json> doc = ParseJsonText(text, &why);
  if (!doc) return {"CORE: scene \"" + name + "\" is not valid JSON (" + why + ")"};
  World& world = engine.world();
  // The early returns come before this call, so none of them leaves a build open.
  world.BeginBuild();
  auto roots = SceneBuilder(engine).BuildScene(*doc, engine.scenes().activeSceneId(), "scene " + name);
  world.EndBuild({});
  for (GameObject* r : roots) world.DestroyImmediate(r);
  return CoreProblems(log);
}

std::vector<std::string> CheckTemplate(Engine& engine, const std::string& path) {
  LogCapture log(false);
  (void)engine;  // the current engine, as Resources reaches it
  const bool loaded = Resources::LoadTemplate(path) != nullptr;
  auto problems = CoreProblems(log);
  // Added only when the log gives no reason, so a failed load never returns an empty list.
  if (!loaded && problems.empty()) problems.push_back("CORE: template \"" + path + "\" did not load");
  return problems;
}

}  // namespace engine
