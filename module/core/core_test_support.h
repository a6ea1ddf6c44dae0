// Test support for the module core: a harness with the module core's types, an
// overlay canvas with an event system, and buttons on it that count their events.
#pragma once

#include <memory>
#include <string>

#include "engine/player/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "module/core/back_key.h"
#include "module/core/custom_ui_button.h"
#include "module/core/register.h"

namespace Pavix::Module::Test {

inline engine::HarnessConfig CoreHarnessConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) { Core::RegisterCoreTypes(e); };
  return c;
}

// A 1280 x 720 overlay canvas (canvas units are pixels) and its event system.
inline engine::GameObject* MakeCanvas() {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->ReplaceTransform(std::make_unique<engine::ui::RectTransform>());
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  return canvas;
}

// A 400 x 200 button centred at `at` (canvas pixels from the centre), its fields
// set before it wakes, as scene data would set them.
struct ButtonRig {
  ButtonRig(engine::GameObject* canvas, const std::string& name, engine::Vector2 at = {}, bool withBackKey = false,
            bool basedScale = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->ReplaceTransform(std::make_unique<engine::ui::RectTransform>());
    rect = static_cast<engine::ui::RectTransform*>(go->transform());
    rect->SetParent(canvas->transform(), false);
    rect->SetSizeDelta({400, 200});
    rect->SetAnchoredPosition(at);
    image = go->AddComponent<engine::ui::Image>();
    button = go->AddComponent<Core::CustomUIButton>();
    button->scaleTarget = engine::Ref<engine::ui::Image>(image);
    button->isBasedScale = basedScale;
    button->onPress.AddListener([this] { ++presses; });
    button->onRelease.AddListener([this] { ++releases; });
    button->onComplete.AddListener([this] { ++completes; });
    if (withBackKey) go->AddComponent<Core::BackKey>();
    go->SetActive(true);
  }
  ButtonRig(const ButtonRig&) = delete;
  ButtonRig& operator=(const ButtonRig&) = delete;
  engine::GameObject* gameObject() const { return button->gameObject(); }
  // Screen pixels of a canvas point (the canvas centre is the screen centre).
  static engine::Vector2 Screen(engine::Vector2 p) { return {p.x + 640.0f, p.y + 360.0f}; }

  engine::ui::RectTransform* rect = nullptr;
  engine::ui::Image* image = nullptr;
  Core::CustomUIButton* button = nullptr;
  int presses = 0, releases = 0, completes = 0;
};

}  // namespace Pavix::Module::Test
