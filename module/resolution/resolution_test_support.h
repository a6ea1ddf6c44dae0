// Test support for the resolution module: a harness at a given screen size with
// the module's types, and a main camera carrying the camera fit.
#pragma once

#include "engine/player/harness.h"
#include "engine/render/camera.h"
#include "module/resolution/camera_auto_aspect.h"
#include "module/resolution/register.h"
#include "module/resolution/resolution_manager.h"

namespace Pavix::Module::Test {

inline engine::HarnessConfig ResolutionHarnessConfig(int width, int height) {
  engine::HarnessConfig c;
  c.screenWidth = width;
  c.screenHeight = height;
  c.registerTypes = [](engine::Engine& e) { Resolution::RegisterResolutionTypes(e); };
  return c;
}

// "Main Camera" (tagged MainCamera) with a Camera and a CameraAutoAspect.
inline Resolution::CameraAutoAspect* MakeFittedCamera() {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0, 0, -10});
  go->AddComponent<engine::Camera>()->SetBackgroundColor({0.2f, 0.6f, 0.3f, 1.0f});
  return go->AddComponent<Resolution::CameraAutoAspect>();
}

inline Resolution::ResolutionManager& Manager() { return *Resolution::ResolutionManager::Instance(); }

}  // namespace Pavix::Module::Test
