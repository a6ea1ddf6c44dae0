/*
 * Drives a running game: builds the engine's parts, runs each frame as a fixed sequence of phases,
 * and backs the free functions game code calls. The constructor makes its engine the current one,
 * and the free functions reach the world, scenes and resources through that pointer. RunFrame
 * updates the time state once and then calls RunPhase for each FramePhase value in enum order. In
 * each phase the steps of a constant table run first, then the systems registered with AddSystem.
 * FramePlan reads the same table and lists, so its report matches what runs.
 */
#include "engine/core/engine.h"

#include <chrono>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_builder.h"

namespace engine {
namespace {

// Each engine saves the previous value and puts it back in its destructor, so nested engines must
// be destroyed in reverse order of creation.
Engine* g_current = nullptr;

std::string MakeTempDir() {
  namespace fs = std::filesystem;
  static int counter = 0;
  // The process id separates running processes and the counter separates engines within one:
  // process 812 gets qv-812-1, then qv-812-2.
  auto base = fs::temp_directory_path() / ("qv-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::error_code ec;
  // An earlier process with the same id may have left this folder behind, so it is emptied first.
  // The error_code overloads do not throw, and the path is returned either way.
  fs::remove_all(base, ec);
  fs::create_directories(base, ec);
  return base.string();
}

// Templates loaded by path, kept hidden for the life of the engine.
struct TemplateStore {
  // The transparent comparator lets LoadTemplate search with a string_view without building a
  // string.
  std::map<std::string, Ref<GameObject>, std::less<>> byPath;
};

}  // namespace

const char* FramePhaseName(FramePhase p) {
  // Indexed by the enum value, so the order must match FramePhase exactly. Count has no entry and
  // must not be passed in.
  static const char* names[] = {"Poll", "Input", "UiEvents", "Start", "Update", "Routines", "Tweens", "LateUpdate",
                                "Animation", "Physics", "Audio", "Render", "EndOfFrame", "Destroy", "SceneSwitch"};
  return names[static_cast<size_t>(p)];
}

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  previous_ = g_current;
  g_current = this;
  if (config_.steppedClock) {
    auto c = std::make_unique<SteppedClock>(config_.startUnixMs);
    // A non-owning view of the object clock_ owns. It stays null with the system clock, which is
    // how RunFrame knows whether to advance time itself.
    stepped_ = c.get();
    clock_ = std::move(c);
  } else {
    clock_ = std::make_unique<SystemClock>();
  }
  if (config_.persistentDir.empty()) {
    persistentDir_ = MakeTempDir();
    // Only a folder made here is deleted by the destructor; one named in the config is left in
    // place.
    ownsPersistentDir_ = true;
  } else {
    persistentDir_ = config_.persistentDir;
    std::error_code ec;
    std::filesystem::create_directories(persistentDir_, ec);
  }
  resources_ = std::make_unique<ResourceStore>(config_.assetsDir + "/Resources");
  world_ = std::make_unique<World>(*this);
  routines_ = std::make_unique<RoutineScheduler>(*this);
  scenes_ = std::make_unique<SceneManager>(*world_);
  AddService<TemplateStore>();
  // Registers a loader with resources_, so the store must exist by now.
  RegisterCoreTypes(*this);
  scenes_->NewScene("Untitled");
}

Engine::~Engine() {
  Engine* self = this;
  g_current = self;  // destructors below resolve Refs through this engine
  // Teardown runs against construction order: the scene manager holds a reference to the world, so
  // the world must outlive it.
  routines_.reset();
  scenes_.reset();
  world_.reset();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) it->reset();
  services_.clear();
  if (ownsPersistentDir_) {
    std::error_code ec;
    std::filesystem::remove_all(persistentDir_, ec);
  }
  g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::AddSystem(FramePhase phase, std::string name, SystemFn fn) {
  systems_[static_cast<size_t>(phase)].push_back({std::move(name), std::move(fn)});
}

namespace {

// The core's own work in each phase, before the parts' systems.
struct CoreStep {
  FramePhase phase;
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing, which also lets the
  // table be constexpr.
  void (*run)(World&, RoutineScheduler&, SceneManager&);
};
// Row order matters within a phase: timers run before waiting routines, and async loads advance
// before a pending switch is applied.
constexpr CoreStep kCoreSteps[] = {
    {FramePhase::Start, "core.start", [](World& w, RoutineScheduler&, SceneManager&) { w.RunStarts(); }},
    {FramePhase::Update, "core.update", [](World& w, RoutineScheduler&, SceneManager&) { w.RunUpdates(); }},
    {FramePhase::Routines, "core.timers", [](World& w, RoutineScheduler&, SceneManager&) { w.RunTimers(); }},
    {FramePhase::Routines, "core.routines", [](World&, RoutineScheduler& r, SceneManager&) { r.RunWaiting(); }},
    {FramePhase::LateUpdate, "core.late_update", [](World& w, RoutineScheduler&, SceneManager&) { w.RunLateUpdates(); }},
    {FramePhase::EndOfFrame, "core.end_of_frame", [](World&, RoutineScheduler& r, SceneManager&) { r.RunEndOfFrame(); }},
    {FramePhase::Destroy, "core.destroy", [](World& w, RoutineScheduler&, SceneManager&) { w.FlushDestroys(); }},
    {FramePhase::SceneSwitch, "core.async_loads", [](World&, RoutineScheduler&, SceneManager& s) { s.AdvanceAsync(); }},
    {FramePhase::SceneSwitch, "core.scene_switch", [](World&, RoutineScheduler&, SceneManager& s) { s.ApplyPendingSwitch(); }},
};

}  // namespace

std::vector<FramePlanPhase> Engine::FramePlan() const {
  std::vector<FramePlanPhase> plan;
  for (size_t p = 0; p < static_cast<size_t>(FramePhase::Count); ++p) {
    FramePlanPhase fp;
    fp.number = static_cast<int>(p);
    fp.phase = static_cast<FramePhase>(p);
    fp.name = FramePhaseName(fp.phase);
    for (const CoreStep& c : kCoreSteps)
      if (c.phase == fp.phase) fp.systems.push_back(c.name);
    for (const System& s : systems_[p]) fp.systems.push_back(s.name);
    plan.push_back(std::move(fp));
  }
  return plan;
}

// A phase with systems a and b gives "6 Tweens: a, b"; one with none gives "1 Input: -".
std::string FramePlanText(const std::vector<FramePlanPhase>& plan) {
  std::string out;
  for (const FramePlanPhase& p : plan) {
    out += std::to_string(p.number) + " " + p.name + ":";
    for (size_t i = 0; i < p.systems.size(); ++i) out += (i ? ", " : " ") + p.systems[i];
    if (p.systems.empty()) out += " -";
    out += "\n";
  }
  return out;
}

void Engine::RunPhase(FramePhase p, float dt) {
  auto t0 = std::chrono::steady_clock::now();
  // Remembered so that a refused nested RunFrame can name the phase it was called from.
  phase_ = p;
  for (const CoreStep& c : kCoreSteps)
    if (c.phase == p) c.run(*world_, *routines_, *scenes_);
  // Parts' own work for the phase (input, UI events, tweens, animation, ...).
  auto& list = systems_[static_cast<size_t>(p)];
  for (size_t i = 0; i < list.size(); ++i) {
    // A system that throws a std::exception is logged and the next one still runs. The core steps
    // above are outside this guard, so their exceptions leave the frame.
    try {
      list[i].fn(dt);
    } catch (const std::exception& e) {
      LogError("CORE: exception in system " + list[i].name + ": " + e.what());
    }
  }
  profile_.ms[static_cast<size_t>(p)] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void Engine::RunFrame(float unscaledDt) {
  if (inFrame_) {
    LogError(std::string("CORE: RunFrame called inside a frame (phase ") + FramePhaseName(phase_) + "); refused");
    return;
  }
  Engine* saved = g_current;
  g_current = this;
  inFrame_ = true;
  // Restores the flag and the current engine on every way out, including an exception from a core
  // step; otherwise later frames would all be refused.
  struct Leave {
    Engine& e;
    Engine* saved;
    ~Leave() {
      e.inFrame_ = false;
      g_current = saved;
    }
  } leave{*this, saved};
  if (stepped_) stepped_->Advance(unscaledDt);
  // Only the scaled time is capped. With a maximum of 0.1 and a timeScale of 2, a 0.5 second step
  // gives deltaTime 0.2, while unscaledTime and the stepped clock still move by 0.5.
  float dt = std::min(unscaledDt, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = unscaledDt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += unscaledDt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  // The frame order; see the table at the top of engine.h and docs/architecture.md.
  for (size_t p = 0; p < static_cast<size_t>(FramePhase::Count); ++p) RunPhase(static_cast<FramePhase>(p), time_.deltaTime);
}

void Engine::RunSeconds(float seconds, float fps) {
  // Adding a half rounds to the nearest whole frame: 0.33 seconds at 60 fps is 19.8, which becomes
  // 20 frames.
  int frames = static_cast<int>(seconds * fps + 0.5f);
  RunFrames(frames, fps);
}

void Engine::RunFrames(int frames, float fps) {
  // One refused call gives a single log line instead of one for each requested frame.
  if (inFrame_ && frames > 0) {
    RunFrame(1.0f / fps);  // refused with its log line
    return;
  }
  // The quit flag is tested between frames, so the frame that calls Quit still finishes all its
  // phases.
  for (int i = 0; i < frames && !quitRequested_; ++i) RunFrame(1.0f / fps);
}

void Engine::Quit(int status) {
  // The first request wins; later calls change neither the status nor the log.
  if (quitRequested_) return;
  quitRequested_ = true;
  quitStatus_ = status;
  Log("CORE: quit requested (status " + std::to_string(status) + ")");
}

void Engine::RunQuitHooks() {
  // The list is moved out before running, so a hook that registers another does not disturb this
  // loop, and a second call does not repeat hooks already run.
  auto hooks = std::move(quitHooks_);
  quitHooks_.clear();
  for (auto& h : hooks) h();
}

void Engine::SetApplicationPaused(bool paused) { world_->BroadcastPause(paused); }
void Engine::SetApplicationFocus(bool focused) { world_->BroadcastFocus(focused); }

void RegisterCoreTypes(Engine& engine) {
  engine.types().Add<Transform>("Transform");
  engine.resources().RegisterLoader<TextAsset>(
      {".txt", ".json", ".xml", ".bytes", ".csv"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
        std::string bytes;
        // A null result tells the store that the file could not be read.
        if (!ReadTextFile(file, bytes)) return nullptr;
        return std::make_shared<TextAsset>(std::filesystem::path(path).filename().string(), std::move(bytes));
      });
}

void Destroy(Object* obj, float delaySeconds) {
  // Null is ignored, but a real object needs a current engine, as Current() is used unchecked.
  if (obj) Engine::Current()->world().Destroy(obj, delaySeconds);
}

void DestroyImmediate(Object* obj) {
  if (obj) Engine::Current()->world().DestroyImmediate(obj);
}

void DontDestroyOnLoad(GameObject* go) {
  if (go) Engine::Current()->world().Keep(go);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) {
    LogError("CORE: Instantiate of a missing object");
    return nullptr;
  }
  Engine* e = Engine::Current();
  SceneBuilder b(*e);
  // The copy is built without a parent in the active scene, then attached below, where
  // worldPositionStays takes effect.
  GameObject* copy = b.Clone(original, nullptr, e->scenes().activeSceneId());
  if (copy && parent) copy->transform()->SetParent(parent, worldPositionStays);
  return copy;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  // Parenting comes first so that it cannot alter the position and rotation set afterwards.
  GameObject* copy = Instantiate(original, parent, false);
  if (copy) {
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
  }
  return copy;
}

bool SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
  GameObject* go = GameObject::Find(objectName);
  if (!go) {
    LogWarning("CORE: SendMessage: no active object \"" + objectName + "\" for " + method);
    return false;
  }
  if (!go->SendMessage(method, text, true)) {
    LogWarning("CORE: SendMessage: \"" + objectName + "\" has no method " + method);
    return false;
  }
  return true;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
  Engine* e = Engine::Current();
  auto& store = e->Get<TemplateStore>();
  // An entry whose object has since been destroyed resolves to null; the template is then loaded
  // again and the entry replaced.
  if (auto it = store.byPath.find(path); it != store.byPath.end())
    if (GameObject* go = it->second.Get()) return go;
  // Checked before the path becomes part of a file name. A cached hit skips this, since only
  // accepted paths are stored.
  if (!ResourceStore::IsSafePath(path)) {
    LogError("CORE: template path refused: \"" + std::string(path) + "\"");
    return nullptr;
  }
  std::string file = e->resources().root() + "/" + std::string(path) + ".prefab.json";
  std::string text;
  if (!ReadTextFile(file, text)) {
    LogWarningOnce("template:" + std::string(path), "CORE: template not found: \"" + std::string(path) + "\"");
    return nullptr;
  }
  // With exceptions turned off, malformed text yields a discarded value, tested next.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    LogError("CORE: template \"" + std::string(path) + "\" is not valid JSON");
    return nullptr;
  }
  SceneBuilder b(*e);
  GameObject* root = b.BuildTemplate(doc, "template " + std::string(path));
  store.byPath[std::string(path)] = Ref<GameObject>(root);
  return root;
}

}  // namespace engine
