// Test support for the input module: a harness at a screen size with the types
// the module needs, a fitted main camera, touch targets built as scene data would
// build them, a scripted input source driven by world points, and a record of
// what the targets and the manager reported.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/player/harness.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "module/input/input_manager.h"
#include "module/input/register.h"
#include "module/input/user_input.h"
#include "module/native/register.h"
#include "module/resolution/register.h"
#include "module/resolution/resolution_test_support.h"

namespace Pavix::Module::Test {

inline engine::HarnessConfig InputHarnessConfig(int width = 1280, int height = 720) {
  engine::HarnessConfig c;
  c.screenWidth = width;
  c.screenHeight = height;
  c.registerTypes = [](engine::Engine& e) {
    Resolution::RegisterResolutionTypes(e);
    Native::RegisterNativeTypes(e);
    Input::RegisterInputTypes(e);
  };
  return c;
}

inline Input::InputManager& Inputs() { return *Input::InputManager::Instance(); }

// What the targets and OnTouchStartEvent said, one line each:
// "press A", "drag A", "release A enter=1", "start UI".
struct EventRecord {
  std::vector<std::string> lines;
  void Listen(Input::UserInput* u) {
    u->onPress.AddListener([this](Input::UserInput* t) { lines.push_back("press " + t->name()); });
    u->onDrag.AddListener([this](Input::UserInput* t) { lines.push_back("drag " + t->name()); });
    u->onRelease.AddListener([this](Input::UserInput* t) {
      lines.push_back("release " + t->name() + " enter=" + (t->IsEnter() ? "1" : "0"));
    });
  }
  void ListenStarts() {
    Inputs().OnTouchStartEvent.AddListener([this](Input::InputManager::ETouchType type, engine::Vector3) {
      static const char* names[] = {"None", "UserInput", "UI"};
      lines.push_back(std::string("start ") + names[static_cast<int>(type)]);
    });
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
  }
  void Clear() { lines.clear(); }
};

struct TargetDef {
  engine::Vector3 position{};
  enum class Area { Box, Circle, Polygon } area = Area::Box;
  engine::Vector2 size{2, 1};  // box size; circle: x is the radius
  engine::Vector2 offset{};
  engine::Vector3 scale{1, 1, 1};
  int sortingOrder = 0;
  bool useDrag = true;
  bool useClick = false;
};

// A target woken after its fields are set, as scene data wakes it.
inline Input::UserInput* MakeTarget(const std::string& name, const TargetDef& d = {},
                                    const std::function<void(Input::UserInput&)>& setUp = {}) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  go->transform()->SetPosition(d.position);
  go->transform()->SetLocalScale(d.scale);
  go->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(d.sortingOrder);
  engine::Collider2D* area = nullptr;
  Input::UserInput::EColliderType type = Input::UserInput::EColliderType::Box;
  if (d.area == TargetDef::Area::Box) {
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(d.size);
    area = box;
  } else if (d.area == TargetDef::Area::Circle) {
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(d.size.x);
    area = circle;
    type = Input::UserInput::EColliderType::Circle;
  } else {
    auto* poly = go->AddComponent<engine::PolygonCollider2D>();
    const float w = d.size.x / 2, h = d.size.y / 2;
    poly->SetPoints({{-w, -h}, {w, -h}, {w, h}, {-w, h}});
    area = poly;
    type = Input::UserInput::EColliderType::Polygon;
  }
  area->SetOffset(d.offset);
  auto* u = go->AddComponent<Input::UserInput>();
  u->touchCollider = engine::Ref<engine::Collider2D>(area);
  u->colliderType = type;
  u->useDrag = d.useDrag;
  u->useClick = d.useClick;
  if (setUp) setUp(*u);
  go->SetActive(true);
  return u;
}

// A scripted finger (or mouse) source whose world points go through the main camera.
inline engine::ScriptedInput& Script() {
  auto s = std::make_shared<engine::ScriptedInput>();
  s->SetWorldToScreen([](engine::Vector3 w) { return engine::Vector2(engine::Camera::main()->WorldToScreenPoint(w)); });
  engine::Engine::Current()->Get<engine::InputSystem>().AddSource(s);
  return *s;
}

// Steps until the script has run, then two frames more so its last step is seen.
inline void PlayOut(engine::Harness& h, const engine::ScriptedInput& s) {
  h.StepUntil([&] { return s.Done(); }, 20.0f);
  h.Step(2);
}

// A harness at a screen size with a fitted main camera; targets made through
// Target() report to `rec`.
struct Stage {
  explicit Stage(int width = 1280, int height = 720) : h(InputHarnessConfig(width, height)) { MakeFittedCamera(); }
  Input::UserInput* Target(const std::string& name, const TargetDef& d = {},
                           const std::function<void(Input::UserInput&)>& setUp = {}) {
    Input::UserInput* u = MakeTarget(name, d, setUp);
    rec.Listen(u);
    return u;
  }
  EventRecord rec;  // first: it outlives the harness and the listeners that point at it
  engine::Harness h;
};

inline engine::Vector2 ToScreen(engine::Vector3 world) {
  return engine::Vector2(engine::Camera::main()->WorldToScreenPoint(world));
}

inline engine::Vector3 At(const Input::UserInput* u) { return u->transform()->position(); }

}  // namespace Pavix::Module::Test
