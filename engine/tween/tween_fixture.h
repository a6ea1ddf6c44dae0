// Test fixture of the tween part: a fresh engine with the part installed, an
// empty scene, and helpers to make objects and step frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/install.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    InstallTween(engine);
    engine.scenes().NewScene("Test");
  }
  Transform* MakeTransform(const std::string& name = "Object", Vector3 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(at);
    return go->transform();
  }
  // Frames of exactly representable length, so loop boundaries land exactly.
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
  }
  TweenManager& tweens() { return engine.Get<TweenManager>(); }

  LogCapture log;
  Engine engine;
  std::vector<std::string> events;
};

}  // namespace engine::tween
