// Test support for the hand guides: a harness with the module's types, the demo
// scene of one guide of each kind, and recorders of what the guides do over time.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/player/harness.h"
#include "module/register_module.h"

namespace Pavix::Module::Test {

inline engine::HarnessConfig GuidesHarnessConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) { RegisterModuleTypes(e); };
  c.screenWidth = 320;  // a small frame keeps the stepping quick
  c.screenHeight = 180;
  return c;
}

// The demo scene's guides, played on the stepped clock at 60 frames a second.
class GuidesScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Demo_HandsGuide"));
    // The scene was built one frame ago: its guides' clocks started then.
    t0 = engine::Time::time() - engine::Time::deltaTime();
  }
  float Now() const { return engine::Time::time() - t0; }
  // Steps until `seconds` after the scene was built.
  void RunTo(float seconds) {
    while (Now() < seconds - 1e-4f) h.Step();
  }
  template <class T>
  T* Guide(const char* name) {
    engine::GameObject* go = h.Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The times (from the scene's start) at which each object's sources started a
  // clip, while stepping to `until`.
  std::map<std::string, std::vector<float>> SoundTimesUntil(float until) {
    std::map<std::string, std::vector<float>> out;
    size_t seen = engine::AudioSystem::Current()->played().size();
    while (Now() < until) {
      h.Step();
      const auto& played = engine::AudioSystem::Current()->played();
      for (; seen < played.size(); ++seen) out[played[seen].object].push_back(Now());
    }
    return out;
  }

  engine::Harness h{GuidesHarnessConfig()};
  float t0 = 0.0f;
};

inline bool Near(engine::Vector3 a, engine::Vector3 b, float eps = 0.02f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

// An angle in degrees, folded into (-180, 180].
inline float Signed(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace Pavix::Module::Test
