// Test support of the reward parts: a frame harness with the reward sound sheet
// current and analytics ready, the shipped templates instantiated, and the
// events sent so far.
#pragma once

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/analytics.h"
#include "game/frame/frame_test_support.h"
#include "module/services/firebase_manager.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::Test {

// A frame harness in an empty scene `scene`, with the demo's sound sheet and
// analytics ready.
class RewardHarness {
 public:
  explicit RewardHarness(const std::string& scene = "6.QV_Hair") : h(FrameHarnessConfig()) {
    h.engine().scenes().NewScene(scene);
    Pavix::Module::Sound::SoundManager::Instance()->InitSoundSourceData(
        engine::Resources::Load<Pavix::Module::Sound::SoundSourceData>("Sound/Sheets/Demo_Reward"));
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
  }

  std::vector<std::string> Events() { return h.Events(); }

  // A copy of the template "Prefabs/Common/<name>" in the scene.
  engine::GameObject* Make(const std::string& name) {
    engine::GameObject* t = engine::Resources::LoadTemplate("Prefabs/Common/" + name);
    return t ? engine::Instantiate(t) : nullptr;
  }

  float Now() const { return engine::Time::time(); }

  engine::Harness h;
};

}  // namespace Tavoli::Quilvara::Scripts::Common::Test
