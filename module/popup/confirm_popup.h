// ConfirmPopup: what the message popups share: a confirm button with its
// caption (button 1) and the exit button. The types on top of it add their
// title, pictures and layout; they never close themselves from the confirm
// button (a caller that wants that calls PopupManager::DestroyPopup).
//
// Every frame while isUpdateRefresh the type lays itself out (ResetPadding), so
// a text or sprite set after creation resizes the frame in the next frame.
#pragma once

#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "module/popup/popup_base.h"

namespace Pavix::Module::Popup {

class ConfirmPopup : public PopupBase {
 public:
  engine::Ref<engine::ui::Text> confirmText;
  engine::Ref<Core::CustomUIButton> confirmButton;

  void Update() override;

  void AddListenerButton1(PopupCallback callback) override;
  void SetButton1Text(const std::string& contents) override;
  void SetExitButton(PopupCallback callback) override;
};

}  // namespace Pavix::Module::Popup
