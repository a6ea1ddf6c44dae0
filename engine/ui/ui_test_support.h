// Test support for the UI part's tests: a fresh engine with the render, input
// and UI parts, an overlay canvas, UI objects by rectangle, scripted pointers
// and a component that records the pointer events it gets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/install.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/install.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui::testing_support {

// Records every pointer event as "<object>:<event>".
class EventProbe : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }

 protected:
  void Add(const char* what) {
    if (log) log->push_back(name() + ":" + what);
  }
};

// The same, for an object that also takes drags.
class DragProbe : public EventProbe, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>();
    InstallInput(*engine_);
    InstallRender(*engine_);
    InstallUi(*engine_);
    CurrentRenderService()->SetScreenSize(screenW, screenH);
    GameObject* c = GameObject::Create("Canvas");
    c->ReplaceTransform(std::make_unique<RectTransform>());
    canvas = c->AddComponent<Canvas>();
    GameObject* es = GameObject::Create("EventSystem");
    events = es->AddComponent<EventSystem>();
    engine_->RunFrame(1.0f / 60.0f);
  }
  void TearDown() override { engine_.reset(); }

  // A UI object under `parent` (the canvas when null) with a centre-anchored rectangle.
  RectTransform* Ui(const std::string& name, Rect rect, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->ReplaceTransform(std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent ? parent : canvas->transform(), false);
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({rect.width, rect.height});
    rt->SetAnchoredPosition({rect.x, rect.y});
    return rt;
  }
  // A UI object with a plain image that records its events.
  template <class Probe = EventProbe>
  Probe* Target(const std::string& name, Rect rect, Transform* parent = nullptr, Color color = Color::White()) {
    RectTransform* rt = Ui(name, rect, parent);
    rt->gameObject()->AddComponent<Image>()->SetColor(color);
    auto* p = rt->gameObject()->AddComponent<Probe>();
    p->log = &log;
    return p;
  }
  // An orthographic camera tagged "MainCamera" at (x, y, -10).
  Camera* MainCamera(float orthographicSize, Vector2 at = {}) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({at.x, at.y, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(orthographicSize);
    return cam;
  }
  InputSystem& input() { return engine_->Get<InputSystem>(); }
  // Screen point of a canvas point (the canvas centre is the screen centre).
  Vector2 Screen(Vector2 canvasPoint) const { return {canvasPoint.x + screenW / 2.0f, canvasPoint.y + screenH / 2.0f}; }
  void Frame() { engine_->RunFrame(1.0f / 60.0f); }
  void MouseMove(Vector2 canvasPoint) { input().Post(InputEvent::MouseMoved(Screen(canvasPoint))); Frame(); }
  void MouseDown(Vector2 canvasPoint) { input().Post(InputEvent::MouseButton(0, true, Screen(canvasPoint))); Frame(); }
  void MouseUp(Vector2 canvasPoint) { input().Post(InputEvent::MouseButton(0, false, Screen(canvasPoint))); Frame(); }
  void Touch(int finger, TouchPhase phase, Vector2 canvasPoint) {
    input().Post(InputEvent::TouchEvent(finger, phase, Screen(canvasPoint)));
    Frame();
  }
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  int screenW = 320, screenH = 240;
  std::unique_ptr<Engine> engine_;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
  std::vector<std::string> log;
};

}  // namespace engine::ui::testing_support
