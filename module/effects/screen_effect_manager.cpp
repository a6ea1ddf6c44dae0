/*
 * Builds the effect canvas once, in Awake, and makes the views under it lazily. A view property
 * goes through View, which returns the live component or has MakeView instantiate the template,
 * then keeps the component in that property's Ref. Without a canvas the properties return null, so
 * callers must test what they get.
 */
#include "module/effects/screen_effect_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace Pavix::Module::ScreenEffect {

void ScreenEffectManager::Awake() {
  PersistentSingleton::Awake();
  // Nothing is built under an object that the base Awake did not leave alive.
  if (!IsAlive()) return;

  // Made before the canvas, so the facade exists even when the canvas template is missing and
  // Awake returns early.
  engine::GameObject* extension = engine::GameObject::Create("Extension");
  extension->transform()->SetParent(transform(), false);
  _extension = extension->AddComponent<ScreenExtension>();

  engine::GameObject* canvasTemplate = engine::Resources::LoadTemplate(CANVAS_PREFAB_PATH);
  if (!canvasTemplate) {
    engine::LogError("SCREENEFFECT: no canvas template at \"" + CANVAS_PREFAB_PATH + "\"; no screen effect is drawn");
    return;
  }
  engine::GameObject* canvas = engine::Instantiate(canvasTemplate, transform(), true);
  canvas->SetName("Canvas");
  _canvasInstance = canvas->GetComponent<engine::ui::Canvas>();
  SetCanvasCamera();
  // The blocker has to be taken now, while it is child 0: MakeView puts every new view first,
  // which moves the blocker to a higher index.
  if (canvas->transform()->childCount() > 0)
    _blockImage = canvas->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>();
  if (!_blockImage) engine::LogError("SCREENEFFECT: the canvas template's first child has no image to block touches");
}

// Repeated each frame because the main camera can change with the scene while this object lives
// on.
void ScreenEffectManager::Update() { SetCanvasCamera(); }

void ScreenEffectManager::SetCanvasCamera() {
  if (engine::ui::Canvas* c = _canvasInstance.Get()) c->worldCamera = engine::Camera::main();
}

void ScreenEffectManager::SetTouchable(bool enable) {
  if (engine::ui::Image* blocker = _blockImage.Get()) blocker->raycastTarget = enable;
}

engine::GameObject* ScreenEffectManager::MakeView(const std::string& path, const char* name, bool hidden) {
  engine::ui::Canvas* canvas = _canvasInstance.Get();
  engine::GameObject* view = canvas ? engine::Resources::LoadTemplate(path) : nullptr;
  if (!view) {
    // Logged once per path, since a caller may read the same view property again and again.
    engine::LogWarningOnce("screeneffect.view." + path,
                           "SCREENEFFECT: the view \"" + std::string(name) + "\" cannot be made (no canvas or no template \"" +
                               path + "\")");
    return nullptr;
  }
  view = engine::Instantiate(view, canvas->transform(), true);
  // As first sibling the view is drawn beneath its older siblings: if Fade is made and then Focus,
  // Fade draws over Focus.
  view->transform()->SetAsFirstSibling();
  view->SetName(name);
  if (hidden) view->SetActive(false);
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(view->transform())) {
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetLocalScale({1.0f, 1.0f, 0.0f});
    rect->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
  }
  return view;
}

template <class T>
T* ScreenEffectManager::View(engine::Ref<T>& field, const std::string& path, const char* name, bool hidden) {
  SetCanvasCamera();
  // A live view is returned as it stands; `hidden` and the layout values apply at creation alone.
  if (T* live = field.Get()) return live;
  engine::GameObject* view = MakeView(path, name, hidden);
  field = view ? view->GetComponent<T>() : nullptr;
  if (view && !field) engine::LogError("SCREENEFFECT: the template \"" + path + "\" has no " + name + " component");
  return field.Get();
}

ScreenEffect::Fade* ScreenEffectManager::Fade() { return View(_fadeInstance, FADE_PREFAB_PATH, "Fade", false); }

ScreenEffect::Focus* ScreenEffectManager::Focus() { return View(_focusInstance, FOCUS_PREFAB_PATH, "Focus", false); }

ScreenEffect::LoadingProgress* ScreenEffectManager::LoadingProgress() {
  return View(_loadingProgressInstance, LOADINGPROGRESS_PREFAB_PATH, "LoadingProgress", true);
}

ScreenEffect::LoadingSprite* ScreenEffectManager::LoadingSprite() {
  return View(_loadingSpriteInstance, LOADINGSPRITE_PREFAB_PATH, "LoadingSprite", true);
}

::LoadingSpriteNoBG* ScreenEffectManager::LoadingSpriteNoBG() {
  return View(_loadingSpriteNoBGInstance, LOADINGSPRITE_NO_BG_PREFAB_PATH, "LoadingSpriteNoBG", true);
}

ScreenEffect::LoadingSpine* ScreenEffectManager::LoadingSpine() {
  // Read before View fills the field. The small scale replaces the 1 set by MakeView just after
  // creation, so a scale set later by other code survives further reads.
  const bool made = !_loadingSpineInstance;
  ScreenEffect::LoadingSpine* spine = View(_loadingSpineInstance, LOADINGSPINE_PREFAB_PATH, "LoadingSpine", true);
  if (made && spine) spine->transform()->SetLocalScale({0.1f, 0.1f, 0.0f});
  return spine;
}

}  // namespace Pavix::Module::ScreenEffect
