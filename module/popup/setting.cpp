/*
 * Connects the settings rows' buttons, captions and icons to the popup interface and sizes the
 * background around the rows. Setters and listeners pass straight through to the widgets; no
 * setting is stored here.
 */
#include "module/popup/setting.h"

#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup::Scripts::Types {

void Setting::Awake() {
  PopupBase::Awake();
  // Fits the frame once even if isUpdateRefresh is off.
  ResetPadding();
}

void Setting::Update() {
  if (isUpdateRefresh) ResetPadding();
}

void Setting::ResetPadding() {
  using namespace Layout;
  engine::Vector2 rows = SizeOf(buttonsRectTr.Get());
  // Rows of 600 x 400 give a frame of 692 x 592. The 104 and 88 are added to the height, the two
  // 46s to the width.
  SetSize(RectOf(backgroundImage.Get()), {rows.x + 46.0f + 46.0f, rows.y + 104.0f + 88.0f});
}

void Setting::AddListenerButton2(PopupCallback callback) { AddButtonListener(likeButton.Get(), std::move(callback)); }
void Setting::AddListenerButton3(PopupCallback callback) { AddButtonListener(privacyButton.Get(), std::move(callback)); }
void Setting::AddListenerButton4(PopupCallback callback) { AddButtonListener(gdprSettingButton.Get(), std::move(callback)); }
void Setting::SetButton2Text(const std::string& contents) { SetTextOf(likeText, contents); }
void Setting::SetButton3Text(const std::string& contents) { SetTextOf(privacyText, contents); }
void Setting::SetButton4Text(const std::string& contents) { SetTextOf(gdprSettingText, contents); }
void Setting::SetExitButton(PopupCallback callback) { AddButtonListener(exitButton.Get(), std::move(callback)); }

void Setting::SetLikeSprite(std::shared_ptr<engine::Sprite> sprite) {
  // Without the image the sprite is dropped, not kept for later.
  if (engine::ui::Image* image = likeImage.Get()) image->SetSprite(std::move(sprite));
}

void Setting::SetPriavcySprite(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::ui::Image* image = privacyImage.Get()) image->SetSprite(std::move(sprite));
}

// Switches the row's root object, not just its button. The frame is not resized here: the next
// ResetPadding uses whatever size buttonsRectTr has by then.
void Setting::GdprSettingButtonSetActive(bool active) {
  if (engine::GameObject* row = GdprSettingButtonRoot.Get()) row->SetActive(active);
}

}  // namespace Pavix::Module::Popup::Scripts::Types
