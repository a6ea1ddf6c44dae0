// Setting: the settings popup: rows as buttons 2 to 4 (like, privacy, consent
// settings) with their captions and icons, in a frame that follows the rows'
// rectangle. The consent row is shown only when a consent setting is required.
// Supports buttons 2 to 4, the two icons, the consent row switch and the exit
// button; no title, sprite or button 1.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "module/popup/popup_base.h"

namespace Pavix::Module::Popup::Scripts::Types {

class Setting : public PopupBase {
 public:
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::ui::Image> likeImage;
  engine::Ref<engine::ui::Image> privacyImage;
  engine::Ref<engine::ui::Text> likeText;
  engine::Ref<engine::ui::Text> privacyText;
  engine::Ref<engine::ui::Text> gdprSettingText;
  engine::Ref<Core::CustomUIButton> likeButton;
  engine::Ref<Core::CustomUIButton> privacyButton;
  engine::Ref<Core::CustomUIButton> gdprSettingButton;
  engine::Ref<engine::GameObject> GdprSettingButtonRoot;
  engine::Ref<engine::ui::RectTransform> buttonsRectTr;

  void Awake() override;
  void Update() override;
  // Frame = (rows W + 46 + 46, rows H + 104 + 88).
  void ResetPadding() override;
  void AddListenerButton2(PopupCallback callback) override;
  void AddListenerButton3(PopupCallback callback) override;
  void AddListenerButton4(PopupCallback callback) override;
  void SetButton2Text(const std::string& contents) override;
  void SetButton3Text(const std::string& contents) override;
  void SetButton4Text(const std::string& contents) override;
  void SetExitButton(PopupCallback callback) override;
  void SetLikeSprite(std::shared_ptr<engine::Sprite> sprite);
  void SetPriavcySprite(std::shared_ptr<engine::Sprite> sprite);
  void GdprSettingButtonSetActive(bool active);
};

}  // namespace Pavix::Module::Popup::Scripts::Types
