// Scene data checks: build a scene or a template as the game does and gather every
// "CORE:" warning or error logged while it builds (an unknown type, field or enum
// member, a value of the wrong kind, a missing target, a listener method its target
// lacks or cannot call in that form). Each line names the scene, object and field.
// An empty list means the data is clean; the asset tests require that of every
// shipped scene and template.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;

// `engine` is the current engine.
// Builds scene `name` (assets/Scenes/<name>.json) into the active scene without
// waking it, gathers the lines, then removes what it built.
std::vector<std::string> CheckScene(Engine& engine, const std::string& name);
// Loads template `path` ("Prefabs/Card"); a template loaded before is not rebuilt,
// so check it on a fresh engine.
std::vector<std::string> CheckTemplate(Engine& engine, const std::string& path);

}  // namespace engine
