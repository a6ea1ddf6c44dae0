/*
 * Replaces the active scene, either at once or when the frame loop applies a pending switch.
 * LoadScene and a ready async operation both write the same pending name, so the last request
 * before ApplyPendingSwitch wins. Every load goes through Build, which checks name, file and JSON
 * before it destroys anything, so a refused scene leaves the current one standing.
 */
#include "engine/core/scene_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_builder.h"

namespace engine {

std::string SceneManager::ScenePath(const std::string& name) const {
  return world_.engine().config().assetsDir + "/Scenes/" + name + ".json";
}

void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  async_.push_back(op);
  return op;
}

void SceneManager::NewScene(const std::string& name) {
  world_.DestroySceneObjects();
  ++activeId_;
  active_ = name;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) { return Build(name); }

bool SceneManager::Build(const std::string& name) {
  if (!ResourceStore::IsSafePath(name)) {
    LogError("CORE: scene name refused: \"" + name + "\"");
    return false;
  }
  std::string text;
  if (!ReadTextFile(ScenePath(name), text)) {
    LogError("CORE: scene \"" + name + "\" not found");
    return false;
  }
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    LogError("CORE: scene \"" + name + "\" is not valid JSON");
    return false;
  }
  world_.DestroySceneObjects();
  ++activeId_;
  active_ = name;
  world_.BeginBuild();
  SceneBuilder builder(world_.engine());
  auto roots = builder.BuildScene(doc, activeId_, "scene " + name);
  world_.EndBuild(roots);
  sceneLoaded.Invoke(name);
  // Moved out before running, so an action that calls RunAfterNextLoad queues for the following
  // load and does not change the list being walked.
  auto actions = std::move(afterNext_);
  afterNext_.clear();
  for (auto& a : actions)
    if (a) a();
  return true;
}

void SceneManager::AdvanceAsync() {
  for (auto& op : async_) {
    if (op->done) continue;
    // Loading itself is quick here; progress climbs over a few frames so callers
    // that show it see it move, and holds at 0.9 until activation is allowed.
    if (op->progress < 0.9f) op->progress = std::min(0.9f, op->progress + asyncProgressStep);
    // With the default step of 0.3, progress reaches 0.9 in the third call, and the switch is
    // queued in that same call.
    if (op->progress >= 0.9f && op->allowSceneActivation && pending_ != op->sceneName) pending_ = op->sceneName;
  }
}

void SceneManager::ApplyPendingSwitch() {
  if (pending_.empty()) return;
  // The name is taken out first, so a LoadScene made by a sceneLoaded listener during Build stays
  // pending for the next switch.
  std::string name = std::move(pending_);
  pending_.clear();
  Build(name);
  for (auto& op : async_) {
    if (!op->done && op->sceneName == name && op->progress >= 0.9f && op->allowSceneActivation) {
      op->progress = 1.0f;
      op->done = true;
    }
  }
  std::erase_if(async_, [](const std::shared_ptr<SceneLoadOperation>& o) { return o->done; });
}

}  // namespace engine
