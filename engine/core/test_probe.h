// Test helper: a component that records every hook it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/field_codecs.h"

namespace engine::testing {

// A static inside an inline function is one object for the whole program, so probes and tests in
// different source files share this log.
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

class Probe : public Component {
 public:
  // Prefixes each recorded hook, so a test can tell several probes apart.
  std::string label = "p";
  int value = 0;
  Ref<GameObject> other;
  Ref<Component> otherComponent;
  Event<> onPing;
  // Left out of RegisterProbe on purpose of the clone test: a copy starts again at 0.
  int runtimeOnly = 0;
  std::function<void()> onUpdate;

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    Record("Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void Ping(const std::string& arg) { Record("Ping:" + arg); }
  void Record(const std::string& hook) { HookLog().push_back(label + "." + hook); }
};

// An engine whose assets are the core's test data.
inline EngineConfig TestConfig() {
  EngineConfig c;
  c.assetsDir = std::string(QV_TEST_DATA_DIR) + "/testdata";
  return c;
}

// Call it before building anything that names "Probe". The strings are the names used in scene
// data, and only these fields are read from it or copied to a clone.
inline void RegisterProbe(Engine& e) {
  e.types()
      .Add<Probe>("Probe")
      .Field("label", &Probe::label)
      .Field("value", &Probe::value)
      .Field("other", &Probe::other)
      .Field("otherComponent", &Probe::otherComponent)
      .Field("onPing", &Probe::onPing)
      .Method("Ping", &Probe::Ping);
}

// Takes the recorded hooks and clears the log.
inline std::vector<std::string> TakeHooks() {
  // `auto` makes a copy of the referenced log, so clearing it does not empty the result.
  auto v = HookLog();
  HookLog().clear();
  return v;
}

}  // namespace engine::testing
