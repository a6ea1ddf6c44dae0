// PopupManager: the popup system of the whole app (a persistent singleton).
//
// Owns one camera canvas (made with the first popup or toast, kept under the
// manager's object for the run) with three children in order: the dim
// background, the popup root and the toast root. Popups sit on one stack over
// the dim background, the newest on top and drawn last; hidden popups stay on
// it. Tracks: a new popup whose track (not -1) equals the top popup's hides that
// one; closing a popup of a track destroys the same-track popups beneath it
// (without their onDestroyed) down to the first rewindable one, which shows
// again. Toasts live under the toast root, off the stack, and never touch the
// background.
//
// The stack holds Refs: a popup destroyed by other code is dropped from it. The
// opening scale tween targets the popup's transform, so a popup closed while it
// opens ends the tween quietly. Every template is loaded when the manager is
// made (Awake); a kind without a template gives no popup. Main thread only;
// DestroyPopup is safe from button and tween callbacks (it always closes the top
// popup, whichever popup asked).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "module/core/singleton.h"
#include "module/popup/e_type.h"
#include "module/popup/popup_base.h"

namespace Pavix::Module::Popup {

class Toast;
class PopupExtension;

class PopupManager : public Core::PersistentSingleton<PopupManager> {
 public:
  PopupManager();
  ~PopupManager() override;

  const std::string POPUP_CANVAS_PREFAB_PATH;
  const std::string SIMPLE_ONE_BUTTON_PREFAB_PATH;
  const std::string EXCEPTION_PREFAB_PATH;
  const std::string ADVERTISEMENT_PREFAB_PATH;
  const std::string AFFILIATE_PREFAB_PATH;
  const std::string REVIEW_STAR_PREFAB_PATH;
  const std::string REVIEW_INPUT_PREFAB_PATH;
  const std::string KIDS_LOCK_PREFAB_PATH;
  const std::string SETTING_PREFAB_PATH;
  const std::string HOME_PREFAB_PATH;
  const std::string IMAGE4BUTTON_PREFAB_PATH;
  const std::string TOAST_PREFAB_PATH;
  const std::string PRIVACYPOLICY_PREFAB_PATH;

  void Awake() override;

  // Opens a popup of the kind on top of the stack; endCallback gets it right
  // after it is built and placed, before its opening tween. Null (with a warning)
  // for a kind without a template.
  PopupBase* CreatePopup(EType type, const PopupCallback& endCallback = {}, int track = -1, bool canRewind = false);
  // Closes the top popup with the track rules (a warning when none is open).
  void DestroyPopup();
  // A toast under the toast root; the caller then calls Build and Show.
  Toast* CreateToast();
  // Popups on the stack, hidden ones included.
  int ActiveCount() const;

  // The canvas and its parts (null before the first popup or toast).
  engine::ui::Canvas* popupCanvas() const { return _popupCanvas.Get(); }
  engine::GameObject* darkBackground() const { return _darkBg.Get(); }
  engine::Transform* popupRoot() const { return _popupRoot.Get(); }
  engine::Transform* toastRoot() const { return _toastRoot.Get(); }
  // The popup on top of the stack, or null.
  PopupBase* Top() const;
  // The ready-made popups; made at the first read and kept for the run.
  PopupExtension& Extension();

 private:
  friend struct PopupManagerTestAccess;

  void CreatePanel();
  static void SetCanvasCamera(engine::ui::Canvas* canvas);
  engine::GameObject* TemplateOf(EType type) const;
  // Forgets popups that other code destroyed.
  void DropDeadEntries() const;

  engine::Ref<engine::ui::Canvas> _popupCanvasPrefab;
  std::array<engine::Ref<PopupBase>, static_cast<size_t>(EType::Length)> _popupPrefabs{};
  engine::Ref<Toast> _toastPrefab;

  engine::Ref<engine::ui::Canvas> _popupCanvas;
  engine::Ref<engine::GameObject> _darkBg;
  engine::Ref<engine::Transform> _popupRoot;
  engine::Ref<engine::Transform> _toastRoot;
  mutable std::vector<engine::Ref<PopupBase>> _popupStack;
  std::unique_ptr<PopupExtension> _extension;
};

}  // namespace Pavix::Module::Popup
