/*
 * Wires the sample's buttons to its popups by list position. Awake hides the popups and adds the
 * listeners, which call OpenTestPopup and CloseTestPopup with the button's index.
 */
#include "module/samples/back_key_sample_scene.h"

namespace Pavix::Module::Core {

void BackKeySampleScene::Awake() {
  for (const engine::Ref<engine::GameObject>& popup : testPopups)
    if (engine::GameObject* p = popup.Get()) p->SetActive(false);
  for (size_t i = 0; i < popupOpenBtns.size(); ++i)
    if (engine::ui::Button* b = popupOpenBtns[i].Get())
      b->onClick.AddListener([this, i] { OpenTestPopup(static_cast<int>(i)); }, this);
  for (size_t i = 0; i < popupCloseBtns.size(); ++i)
    if (CustomUIButton* b = popupCloseBtns[i].Get())
      b->onRelease.AddListener([this, i] { CloseTestPopup(static_cast<int>(i)); }, this);
}

void BackKeySampleScene::OpenTestPopup(int index) {
  // The button lists may be longer than testPopups; a button without a popup at its index does
  // nothing.
  if (index < 0 || index >= static_cast<int>(testPopups.size())) return;
  if (engine::GameObject* p = testPopups[index].Get()) p->SetActive(true);
}

void BackKeySampleScene::CloseTestPopup(int index) {
  if (index < 0 || index >= static_cast<int>(testPopups.size())) return;
  if (engine::GameObject* p = testPopups[index].Get()) p->SetActive(false);
}

}  // namespace Pavix::Module::Core
