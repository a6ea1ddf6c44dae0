// Test support for the popup module: a harness with the module library's
// types, a scene with a main camera (orthographic, 3.6 units high) and an event
// system, the manager, and a record of callbacks in the order they ran.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/player/harness.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_service.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "module/popup/popup_manager.h"
#include "module/register_module.h"

namespace Pavix::Module::Test {

inline engine::HarnessConfig PopupHarnessConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) { RegisterModuleTypes(e); };
  return c;
}

// A main camera and an event system in the active scene.
inline engine::Camera* MakeSceneBasics(float cameraX = 0.0f) {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({cameraX, 0, -10});
  engine::Camera* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.6f);
  engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  return camera;
}

struct PopupStage {
  explicit PopupStage(engine::HarnessConfig config = PopupHarnessConfig()) : h(config) {
    h.engine().scenes().NewScene("PopupTest");
    camera = MakeSceneBasics();
    h.Step();
  }
  Popup::PopupManager& m() { return *Popup::PopupManager::Instance(); }
  // Opens a popup and lets its opening tween end.
  Popup::PopupBase* Open(Popup::EType type, int track = -1, bool rewind = false) {
    Popup::PopupBase* p = m().CreatePopup(type, {}, track, rewind);
    h.Advance(0.3f);
    return p;
  }
  bool DimShown() {
    engine::GameObject* bg = m().darkBackground();
    return bg && bg->activeSelf();
  }
  int Warnings(const std::string& text) const {
    int n = 0;
    for (const engine::LogRecord& r : const_cast<engine::Harness&>(h).log().Records())
      n += r.level == engine::LogLevel::Warning && r.text == text;
    return n;
  }
  // Screen pixels (bottom-left origin) of a UI object's centre.
  engine::Vector2 ScreenOf(engine::Component* c) {
    engine::Vector3 corners[4];
    static_cast<engine::ui::RectTransform*>(c->transform())->GetWorldCorners(corners);
    engine::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
    engine::Vector3 s = camera->WorldToScreenPoint(mid);
    return {s.x, s.y};
  }

  engine::Harness h;
  engine::Camera* camera = nullptr;
};

// Writes the current frame as PNG into $QV_POPUP_SHOT_DIR when it is set.
inline void MaybeSaveShot(const std::string& name) {
  const char* dir = std::getenv("QV_POPUP_SHOT_DIR");
  if (!dir) return;
  std::vector<uint8_t> png = engine::EncodePng(engine::CurrentRenderService()->frame(), engine::PngChannels::RGB);
  std::ofstream(std::string(dir) + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

}  // namespace Pavix::Module::Test
