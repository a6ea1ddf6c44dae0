/*
 * Builds popups and toasts from templates and keeps the open popups in a stack of Refs. Awake
 * fills the template slots once; CreatePopup then makes the canvas if needed, copies a template,
 * pushes the copy and starts its tween, and DestroyPopup takes the stack down again from the top.
 * Reads of the stack go through DropDeadEntries first, so the entry they return is alive.
 */
#include "module/popup/popup_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "module/popup/popup_extension.h"
#include "module/popup/toast.h"

namespace Pavix::Module::Popup {

namespace {
constexpr float kOpenDuration = 0.25f;
}

PopupManager::PopupManager()
    : POPUP_CANVAS_PREFAB_PATH("PopupResources/Prefabs/PopupCanvas"),
      SIMPLE_ONE_BUTTON_PREFAB_PATH("PopupResources/Prefabs/SimpleOneButton"),
      EXCEPTION_PREFAB_PATH("PopupResources/Prefabs/Exception"),
      ADVERTISEMENT_PREFAB_PATH("PopupResources/Prefabs/Advertisement"),
      AFFILIATE_PREFAB_PATH("PopupResources/Prefabs/Affiliate"),
      REVIEW_STAR_PREFAB_PATH("PopupResources/Prefabs/ReviewStar"),
      REVIEW_INPUT_PREFAB_PATH("PopupResources/Prefabs/ReviewInput"),
      KIDS_LOCK_PREFAB_PATH("PopupResources/Prefabs/Kidslock"),
      SETTING_PREFAB_PATH("PopupResources/Prefabs/Setting"),
      HOME_PREFAB_PATH("PopupResources/Prefabs/Home"),
      IMAGE4BUTTON_PREFAB_PATH("PopupResources/Prefabs/Image4Button"),
      TOAST_PREFAB_PATH("PopupResources/Prefabs/Toast"),
      PRIVACYPOLICY_PREFAB_PATH("PopupResources/Prefabs/PrivacyPolicy") {}

// Defined here because the header only declares PopupExtension, and the unique_ptr needs the
// complete type to delete it.
PopupManager::~PopupManager() = default;

PopupExtension& PopupManager::Extension() {
  if (!_extension) _extension = std::make_unique<PopupExtension>();
  return *_extension;
}

void PopupManager::Awake() {
  PersistentSingleton::Awake();
  // The base Awake may leave this object dead, as a singleton does with a second copy; it must
  // then load nothing.
  if (!IsAlive()) return;
  auto load = [](const std::string& path) { return engine::Resources::LoadTemplate(path); };
  if (engine::GameObject* canvas = load(POPUP_CANVAS_PREFAB_PATH))
    _popupCanvasPrefab = canvas->GetComponent<engine::ui::Canvas>();
  const std::pair<EType, const std::string*> kinds[] = {
      {EType::SimpleOneButton, &SIMPLE_ONE_BUTTON_PREFAB_PATH}, {EType::Exception, &EXCEPTION_PREFAB_PATH},
      {EType::Advertisement, &ADVERTISEMENT_PREFAB_PATH},       {EType::Affiliate, &AFFILIATE_PREFAB_PATH},
      {EType::ReviewStar, &REVIEW_STAR_PREFAB_PATH},            {EType::ReviewInput, &REVIEW_INPUT_PREFAB_PATH},
      {EType::Kidslock, &KIDS_LOCK_PREFAB_PATH},                {EType::Setting, &SETTING_PREFAB_PATH},
      {EType::Home, &HOME_PREFAB_PATH},                         {EType::Image4Button, &IMAGE4BUTTON_PREFAB_PATH},
      {EType::PrivacyPolicy, &PRIVACYPOLICY_PREFAB_PATH},
  };
  // Slots are chosen by kind, so the order of the table is free. A template that fails to load
  // leaves its slot null, and the other kinds still work.
  for (const auto& [kind, path] : kinds) {
    engine::GameObject* go = load(*path);
    _popupPrefabs[static_cast<size_t>(kind)] = go ? go->GetComponent<PopupBase>() : nullptr;
    if (go && !_popupPrefabs[static_cast<size_t>(kind)])
      engine::LogWarning("POPUP: the template \"" + *path + "\" has no popup component");
  }
  if (engine::GameObject* toast = load(TOAST_PREFAB_PATH)) _toastPrefab = toast->GetComponent<Toast>();
}

void PopupManager::SetCanvasCamera(engine::ui::Canvas* canvas) {
  canvas->renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::Camera::main();
}

// Cheap to call before each popup or toast. On failure the canvas and roots stay null, so the
// callers stop and the next call tries again.
void PopupManager::CreatePanel() {
  if (!_popupCanvas) {
    engine::ui::Canvas* prefab = _popupCanvasPrefab.Get();
    if (!prefab) {
      engine::LogError("POPUP: no popup canvas template at \"" + POPUP_CANVAS_PREFAB_PATH + "\"");
      return;
    }
    engine::GameObject* canvas = engine::Instantiate(prefab->gameObject());
    engine::Transform* t = canvas->transform();
    // Checked before any field is set, so a canvas with too few children never leaves the parts
    // half filled.
    if (t->childCount() < 3) {
      engine::LogError("POPUP: the popup canvas needs three children (background, popups, toasts)");
      engine::Destroy(canvas);
      return;
    }
    _popupCanvas = canvas->GetComponent<engine::ui::Canvas>();
    _darkBg = t->GetChild(0)->gameObject();
    _popupRoot = t->GetChild(1);
    _toastRoot = t->GetChild(2);
    t->SetParent(transform(), false);
  }
  engine::ui::Canvas* canvas = _popupCanvas.Get();
  // Also runs for an existing canvas, which outlives its camera when a scene is replaced and then
  // needs the current main one.
  if (!canvas->worldCamera) SetCanvasCamera(canvas);
}

// The range check keeps EType::Length and stray casts from indexing past the array.
engine::GameObject* PopupManager::TemplateOf(EType type) const {
  int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(EType::Length)) return nullptr;
  PopupBase* prefab = _popupPrefabs[static_cast<size_t>(i)].Get();
  return prefab ? prefab->gameObject() : nullptr;
}

// Const with a mutable stack, so that read-only calls such as Top and ActiveCount can prune too.
void PopupManager::DropDeadEntries() const {
  std::erase_if(_popupStack, [](const engine::Ref<PopupBase>& p) { return !p; });
}

PopupBase* PopupManager::Top() const {
  DropDeadEntries();
  return _popupStack.empty() ? nullptr : _popupStack.back().Get();
}

int PopupManager::ActiveCount() const {
  DropDeadEntries();
  return static_cast<int>(_popupStack.size());
}

PopupBase* PopupManager::CreatePopup(EType type, const PopupCallback& endCallback, int track, bool canRewind) {
  CreatePanel();
  engine::GameObject* prefab = TemplateOf(type);
  if (!prefab || !_popupRoot) {
    engine::LogWarning("유효하지 않는 팝업 타입입니다. 팝업이 생성되지 않습니다.");
    return nullptr;
  }
  // Made inside the popup root with the template's own placement, so it opens
  // centred on the canvas wherever the camera stands.
  engine::GameObject* go = engine::Instantiate(prefab, _popupRoot.Get(), false);
  PopupBase* popup = go ? go->GetComponent<PopupBase>() : nullptr;
  if (!popup) return nullptr;
  engine::Ref<PopupBase> made(popup);
  if (engine::GameObject* bg = _darkBg.Get(); bg && !bg->activeSelf()) bg->SetActive(true);
  popup->trackNumber = track;
  popup->canRewind = canRewind;
  // Must come before the push, while Top is still the popup beneath. Only that one is compared:
  // with tracks 0, 1 open, a new popup of track 0 hides nothing.
  if (PopupBase* top = Top(); track != -1 && top && top->trackNumber == track) top->gameObject()->SetActive(false);
  // Pushed before the callback runs, so a DestroyPopup inside the callback closes this popup and
  // not the one below.
  _popupStack.push_back(made);
  go->transform()->SetAsLastSibling();
  go->transform()->SetLocalScale({1, 1, 1});
  if (endCallback) endCallback(popup);
  popup = made.Get();  // the callback may have closed it
  if (!popup) return nullptr;
  engine::Transform* t = popup->transform();
  // Shrunk only after the callback, which therefore sees the popup at full scale.
  t->SetLocalScale({0, 0, 0});
  engine::tween::Scale(t, 1.0f, {.duration = kOpenDuration, .ease = engine::tween::Ease::OutBack});
  return popup;
}

void PopupManager::DestroyPopup() {
  DropDeadEntries();
  if (_popupStack.empty()) {
    engine::LogWarning("삭제할 팝업이 없습니다.");
    return;
  }
  engine::Ref<PopupBase> closing = _popupStack.back();
  // Taken off before the walk and before onDestroyed, so listeners that open or close popups work
  // on a stack without it.
  _popupStack.pop_back();
  PopupBase* p = closing.Get();
  if (p->trackNumber != -1) {
    // For tracks 1, 0 (rewindable), 0, 0 from the bottom, closing the last destroys the third,
    // shows the second and stops. A popup of another track ends the walk at once, even if the same
    // track appears further down.
    while (PopupBase* q = Top()) {
      if (q->trackNumber != p->trackNumber) break;
      if (q->canRewind) {
        q->gameObject()->SetActive(true);
        break;
      }
      _popupStack.pop_back();
      engine::Destroy(q->gameObject());
    }
  }
  p->onDestroyed.Invoke();
  // A listener may already have destroyed the popup, so the Ref is read again.
  if (PopupBase* still = closing.Get()) engine::Destroy(still->gameObject());
  // Asked after the listeners have run: a popup opened by one of them keeps the background on.
  if (Top() == nullptr)
    if (engine::GameObject* bg = _darkBg.Get()) bg->SetActive(false);
}

Toast* PopupManager::CreateToast() {
  CreatePanel();
  Toast* prefab = _toastPrefab.Get();
  // A failed CreatePanel leaves the toast root null and ends here too.
  if (!prefab || !_toastRoot) {
    engine::LogWarning("POPUP: no toast template at \"" + TOAST_PREFAB_PATH + "\"");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab->gameObject(), _toastRoot.Get(), false);
  if (!go) return nullptr;
  go->transform()->SetAsLastSibling();
  go->transform()->SetLocalScale({1, 1, 0});
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(go->transform()))
    rect->SetAnchoredPosition({0, Define::TOAST_BOTTOM_PADDING});
  return go->GetComponent<Toast>();
}

}  // namespace Pavix::Module::Popup
