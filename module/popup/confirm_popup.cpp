/*
 * Forwards the shared button operations to the base helpers and repeats the layout on request.
 */
#include "module/popup/confirm_popup.h"

namespace Pavix::Module::Popup {

void ConfirmPopup::Update() {
  // Reaches the derived type's layout; with the flag off, later text changes do not trigger it
  // from here.
  if (isUpdateRefresh) ResetPadding();
}

void ConfirmPopup::AddListenerButton1(PopupCallback callback) { AddButtonListener(confirmButton.Get(), std::move(callback)); }

void ConfirmPopup::SetButton1Text(const std::string& contents) { SetTextOf(confirmText, contents); }

void ConfirmPopup::SetExitButton(PopupCallback callback) { AddButtonListener(exitButton.Get(), std::move(callback)); }

}  // namespace Pavix::Module::Popup
