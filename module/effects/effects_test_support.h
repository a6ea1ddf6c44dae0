// Test support for the screen effects: a harness on the module's test data
// (the game's resources and settings, plus small scenes: "Effects_Empty" with
// only a main camera, and the two tour scenes), shortcuts to the manager, its
// facade and views, and a counter of callbacks.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/player/harness.h"
#include "engine/render/camera.h"
#include "module/effects/screen_effect_manager.h"
#include "module/effects/screen_extension.h"
#include "module/register_module.h"

namespace Pavix::Module::ScreenEffect::Test {

inline engine::HarnessConfig EffectsConfig(int width = 1280, int height = 720) {
  engine::HarnessConfig c;
  c.assetsDir = QV_TEST_DATA_DIR "/testdata/assets";
  c.screenWidth = width;
  c.screenHeight = height;
  c.registerTypes = RegisterModuleTypes;
  return c;
}

inline ScreenEffectManager& Manager() { return *ScreenEffectManager::Instance(); }
inline ScreenExtension& Effects() { return *Manager().Extension(); }
inline float FadeAlpha() { return Manager().Fade()->image()->color().a; }
inline engine::Color FadeColor() { return Manager().Fade()->image()->color(); }
inline bool Blocking() { return Manager().blockImage()->raycastTarget; }

// A harness in the empty scene.
struct EffectsStage {
  explicit EffectsStage(int width = 1280, int height = 720) : h(EffectsConfig(width, height)) {
    EXPECT_TRUE(h.LoadScene("Effects_Empty"));
  }
  // Loads a scene through the frame loop, as game code does: applied at the frame's end.
  void LoadNext(const std::string& name = "Effects_Empty") {
    h.engine().scenes().LoadScene(name);
    h.Step();
  }
  engine::Harness h;
};

struct Counter {
  int calls = 0;
  ScreenExtension::Action Bump() {
    return [this] { ++calls; };
  }
};

}  // namespace Pavix::Module::ScreenEffect::Test
