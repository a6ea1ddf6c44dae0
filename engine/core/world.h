// World: owner of every GameObject, in scenes, kept across loads, or hidden as a
// template. Runs the component hooks and the deferred destroys. Reached through
// Engine::world(); game code uses the static facades instead.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Engine;

inline constexpr int kKeptSceneId = -1;      // DontDestroyOnLoad
inline constexpr int kTemplateSceneId = -2;  // hidden templates, never updated

class World {
 public:
  explicit World(Engine& engine) : engine_(engine) {}
  ~World();

  GameObject* CreateObject(std::string name, int sceneId, Transform* parent = nullptr);
  // Roots of the loaded scenes and of the kept objects, in creation/sibling order.
  std::vector<GameObject*> Roots() const;
  std::vector<GameObject*> RootsOfScene(int sceneId) const;
  GameObject* FindActive(std::string_view nameOrPath) const;
  // Active objects of the loaded scenes, depth-first in sibling order; stops when
  // `visit` returns false.
  void ForEachActive(const std::function<bool(GameObject*)>& visit) const;

  // Lifecycle.
  void OnAttached(Component* c);                 // from AddComponent
  void SetActive(GameObject* go, bool on);
  void SetEnabled(Component* c, bool on);
  void Destroy(Object* obj, float delay);
  void DestroyImmediate(Object* obj);
  void Keep(GameObject* go);                     // DontDestroyOnLoad
  void DestroySceneObjects();                    // every non-kept, non-template object now
  // While held, AddComponent defers Awake/OnEnable (scene and template building).
  void BeginBuild() { ++building_; }
  void EndBuild(const std::vector<GameObject*>& roots);  // activates what was built
  void ReparentRoot(GameObject* go, Transform* oldParent, Transform* newParent);

  // Frame work.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunTimers();     // delayed destroys and Invoke calls, in the Routines phase
  void FlushDestroys();
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);

  // Drops a component from the frame lists before it is freed.
  void ForgetComponent(Component* c);
  void AddTimer(double at, std::function<void()> fn, Ref<Object> owner);
  size_t ObjectCount() const { return objects_.size(); }
  Engine& engine() { return engine_; }

 private:
  void Activate(GameObject* go);       // hierarchy became active: Awake/OnEnable
  void Deactivate(GameObject* go);     // hierarchy became inactive: OnDisable
  void AwakeAndEnable(Component* c);
  void DisableComponent(Component* c);
  void MarkDestroyed(GameObject* go);
  void FreeObject(GameObject* go);
  void RemoveFromRoots(GameObject* go);
  bool InBuild() const { return building_ > 0; }

  Engine& engine_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;                 // every root, in order
  std::vector<Component*> live_;                   // components receiving Update
  std::vector<Ref<Component>> startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  struct Timer { double at; std::function<void()> fn; Ref<Object> owner; };
  std::vector<Timer> timers_;
  int building_ = 0;
  bool bulkFree_ = false;
  bool liveDirty_ = false;
  friend class GameObject;
};

}  // namespace engine
