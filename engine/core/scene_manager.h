// Scenes: one JSON file a scene under assets/Scenes/<name>.json.
//
// LoadScene queues the switch; it is applied in the SceneSwitch phase at the end
// of the frame: every object not kept (DontDestroyOnLoad) is destroyed, the new
// scene is built, all its Awake/OnEnable run, then `sceneLoaded` fires and the
// one-shot "after next load" actions run, in that order. Starts follow in the next
// frame's Start phase. LoadSceneAsync advances its progress over frames up to 0.9
// and holds there while allowSceneActivation is false; once allowed, the switch is
// applied at the end of that frame and the operation reports done with progress 1.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class World;

class SceneLoadOperation : public AsyncOperation {
 public:
  bool IsDone() const override { return done; }
  float Progress() const override { return progress; }
  bool allowSceneActivation = true;
  float progress = 0.0f;
  bool done = false;
  std::string sceneName;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  void LoadScene(const std::string& name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  // Builds a scene now (tests and the first scene of the player).
  bool LoadSceneImmediate(const std::string& name);
  // An empty scene with a given name (tests building objects in code).
  void NewScene(const std::string& name);

  const std::string& activeSceneName() const { return active_; }
  int activeSceneId() const { return activeId_; }

  // Runs once after the next scene load, after sceneLoaded.
  void RunAfterNextLoad(std::function<void()> action) { afterNext_.push_back(std::move(action)); }
  Event<const std::string&> sceneLoaded;
  // How far an async load's progress climbs each frame on its way to 0.9 (tests
  // slow it down to watch a loading screen follow it).
  float asyncProgressStep = 0.3f;

  // Frame hooks (called by Engine::RunFrame).
  void AdvanceAsync();
  void ApplyPendingSwitch();
  bool HasPendingSwitch() const { return !pending_.empty(); }

  std::string ScenePath(const std::string& name) const;

 private:
  bool Build(const std::string& name);
  World& world_;
  std::string active_;
  int activeId_ = 1;
  std::string pending_;
  std::vector<std::shared_ptr<SceneLoadOperation>> async_;
  std::vector<std::function<void()>> afterNext_;
};

}  // namespace engine
