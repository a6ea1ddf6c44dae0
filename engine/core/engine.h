// Engine: the one context that owns every part of a running game.
//
// Exactly one Engine is current at a time (tests build a fresh one per test).
// Static facades game code calls (Time::, GameObject::Find, Destroy, Resources::,
// Random::) reach the current engine. Parts above core (tweens, rendering, audio,
// ...) live in it as services and hook into the frame through FramePhase.
//
// One frame (RunFrame), in this order; the game relies on it. The numbers are the
// ones docs/architecture.md uses; FramePlan() lists the systems of each phase.
//   0  Poll         network and pack downloads complete, the native bridge's
//                   messages are delivered; their callbacks run (net, packs, device)
//   1  Input        input state for the frame (input part)
//   2  UiEvents     pointer events to UI components (ui part)
//   3  Start        Start of components that became active and enabled
//   4  Update       Update of every active, enabled, started component
//   5  Routines     delayed destroys and Invoke timers; routines whose wait is over
//   6  Tweens       tweens and delayed calls (tween part)
//   7  LateUpdate   LateUpdate, then UI layout (ui part)
//   8  Animation    skeletons and particles (skeleton, particles parts)
//   9  Physics      overlap state, trigger and collision messages (physics part)
//  10  Audio        audio clock and source ends (audio part)
//  11  Render       draw list and rasterizer (render part)
//  12  EndOfFrame   routines waiting for the end of the frame
//  13  Destroy      deferred destroys are flushed
//  14  SceneSwitch  async loads advance; a pending scene load is applied; sceneLoaded fires
// So every completion callback of phase 0 runs on the main thread before any
// Update sees the frame. RunFrame is not reentrant: a call from inside a frame is
// refused with a log line.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace engine {

class World;
class RoutineScheduler;
class GameObject;

enum class FramePhase {
  Poll, Input, UiEvents, Start, Update, Routines, Tweens, LateUpdate, Animation, Physics, Audio,
  Render, EndOfFrame, Destroy, SceneSwitch, Count
};
const char* FramePhaseName(FramePhase p);

struct EngineConfig {
  std::string assetsDir = QV_ASSETS_DIR;     // holds Resources/, Scenes/, StreamingAssets/
  std::string persistentDir;                 // empty: a fresh temporary folder
  bool steppedClock = true;                  // false: the OS clock (the window player)
  uint64_t seed = 12345;
  int64_t startUnixMs = 1798761600000LL;     // stepped clock start (2027-01-01 00:00 UTC)
  bool headless = true;
};

// One phase of the frame with the work it runs, in order: the core's own steps
// ("core.update") first, then the systems parts added ("tweens").
struct FramePlanPhase {
  int number = 0;
  FramePhase phase = FramePhase::Poll;
  std::string name;
  std::vector<std::string> systems;
};
// "0 Poll: net, packs, device" one phase a line.
std::string FramePlanText(const std::vector<FramePlanPhase>& plan);

// Time spent per phase in the last frame, in milliseconds.
struct FrameProfile {
  std::array<double, static_cast<size_t>(FramePhase::Count)> ms{};
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // One frame of `dt` seconds of unscaled time (the stepped clock advances by dt).
  // Refused, with a log line, when called from inside a frame.
  void RunFrame(float dt);
  bool InFrame() const { return inFrame_; }
  // The phases in run order with the systems of each (what RunFrame runs).
  std::vector<FramePlanPhase> FramePlan() const;
  // Frames at a fixed rate until `seconds` of unscaled time have passed.
  void RunSeconds(float seconds, float fps = 60.0f);
  void RunFrames(int frames, float fps = 60.0f);

  // Adds work to a phase. Systems of one phase run in the order they were added.
  using SystemFn = std::function<void(float dt)>;
  void AddSystem(FramePhase phase, std::string name, SystemFn fn);

  // Services: one instance per type, owned by the engine, destroyed in reverse order
  // of creation after the world is cleared.
  template <class T, class... A> T& AddService(A&&... args) {
    auto p = std::make_shared<T>(std::forward<A>(args)...);
    T& ref = *p;
    services_[typeid(T)] = p;
    serviceOrder_.push_back(p);
    return ref;
  }
  template <class T> T* TryGet() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T> T& Get() const { return *TryGet<T>(); }

  // Runs `fn` at quit time (prefs save, mixer stop); Quit asks the player to stop.
  void OnQuit(std::function<void()> fn) { quitHooks_.push_back(std::move(fn)); }
  void Quit(int status = 0);
  bool QuitRequested() const { return quitRequested_; }
  int QuitStatus() const { return quitStatus_; }
  void RunQuitHooks();

  // Application pause / focus, delivered to every active component.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);

  const EngineConfig& config() const { return config_; }
  ObjectTable& objects() { return objects_; }
  World& world() { return *world_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneManager& scenes() { return *scenes_; }
  TypeRegistry& types() { return types_; }
  ResourceStore& resources() { return *resources_; }
  Settings& settings() { return settings_; }
  RandomGenerator& random() { return random_; }
  TimeState& time() { return time_; }
  Clock& clock() { return *clock_; }
  SteppedClock* steppedClock() { return stepped_; }  // null with the OS clock
  const FrameProfile& profile() const { return profile_; }
  const std::string& persistentDataPath() const { return persistentDir_; }
  std::string streamingAssetsPath() const { return config_.assetsDir + "/StreamingAssets"; }

 private:
  void RunPhase(FramePhase p, float dt);
  EngineConfig config_;
  ObjectTable objects_;
  TypeRegistry types_;
  Settings settings_;
  RandomGenerator random_;
  TimeState time_;
  std::unique_ptr<Clock> clock_;
  SteppedClock* stepped_ = nullptr;
  std::unique_ptr<ResourceStore> resources_;
  std::unique_ptr<World> world_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::string persistentDir_;
  bool ownsPersistentDir_ = false;
  struct System { std::string name; SystemFn fn; };
  std::array<std::vector<System>, static_cast<size_t>(FramePhase::Count)> systems_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
  std::vector<std::function<void()>> quitHooks_;
  bool quitRequested_ = false;
  int quitStatus_ = 0;
  FrameProfile profile_;
  bool inFrame_ = false;
  FramePhase phase_ = FramePhase::Poll;
  Engine* previous_ = nullptr;
};

// Registers the core's own component types (Transform) and asset loaders.
void RegisterCoreTypes(Engine& engine);

// Object lifetime, as game code calls it.
void Destroy(Object* obj, float delaySeconds = 0.0f);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);
// Copies a live object or a template with its hierarchy; named original + "(Clone)".
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T> T* Instantiate(const T* component, Transform* parent = nullptr) {
  GameObject* go = Instantiate(component->gameObject(), parent);
  return go ? go->template GetComponent<T>() : nullptr;
}
// The first active component of a type in the loaded scenes.
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// Sends a string message to the named active object ("AndroidManager").
bool SendMessage(const std::string& objectName, const std::string& method, const std::string& text);

}  // namespace engine

#include "engine/core/world.h"

template <class T> T* engine::FindObjectOfType(bool includeInactive) {
  for (GameObject* root : Engine::Current()->world().Roots())
    if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}
template <class T> std::vector<T*> engine::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* root : Engine::Current()->world().Roots()) {
    auto v = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

template <class T> std::shared_ptr<T> engine::Resources::Load(std::string_view path) {
  return Engine::Current()->resources().Load<T>(path);
}
