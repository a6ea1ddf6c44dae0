// SceneBuilder: builds objects from scene JSON and copies live hierarchies.
//
// Object format (docs/architecture.md has the full description):
//   { "name": "Canvas", "tag": "Untagged", "layer": 5, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] | z, "scale": [x, y, z] | s,
//     "template": "Prefabs/Popup",            // optional: instantiate, then override
//     "components": [ { "type": "Image", "enabled": true, "fields": { ... } } ],
//     "children": [ ... ] }
// A component entry whose type is a Transform subclass (RectTransform) replaces the
// object's Transform. On a template instance, an entry whose type the object already
// has sets fields on that component instead of adding one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Engine;
class GameObject;
class Transform;

class SceneBuilder {
 public:
  explicit SceneBuilder(Engine& engine) : engine_(engine) {}

  // Builds every object of a scene document into scene `sceneId`; returns the roots.
  // Awake/OnEnable are left to the caller's World::EndBuild.
  std::vector<GameObject*> BuildScene(const nlohmann::json& doc, int sceneId, const std::string& where);
  // Builds a hidden template from a template document (one root object).
  GameObject* BuildTemplate(const nlohmann::json& doc, const std::string& where);
  // Deep copy of a live object or template with its registered fields.
  GameObject* Clone(const GameObject* original, Transform* parent, int sceneId);

 private:
  Engine& engine_;
};

// Reads a whole file; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace engine
