// PrivacyPolicyPopup: the agreement panel of the consent scene: two toggles (the
// terms of service, the privacy policy), a read button beside each that opens
// its document in the plugin's web view, and an OK button that is live only
// while both toggles are on. OK runs the confirm action at most once.
//
// Open keeps the addresses and the action and activates the panel. At start the
// panel stays invisible (alpha 0) until the end of its first frame, when the
// layout has sized the texts; then the listeners are hooked and OK starts off.
// The toggles must start off: the on-count starts at 0 and follows their change
// events. While isUpdateRefresh, every frame widens both rows to fit the wider
// text (never below FORM_WIDTH_MIN) and the panel to the rows plus its padding.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace Pavix::Module::CommonScene {

class PrivacyPolicyPopup : public engine::Component {
 public:
  static constexpr float FORM_WIDTH_MIN = 660.0f;
  static constexpr float FORM_PADDING = 47.0f;
  static constexpr float TEXT_PADDING = 94.0f;

  engine::Ref<engine::ui::Toggle> service;
  engine::Ref<engine::ui::Toggle> policy;
  engine::Ref<engine::ui::Button> serviceRead;
  engine::Ref<engine::ui::Button> policyRead;
  engine::Ref<engine::ui::Button> btnOk;
  engine::Ref<engine::ui::Text> okText;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  bool isUpdateRefresh = true;
  engine::Ref<engine::ui::RectTransform> bg;
  engine::Ref<engine::ui::RectTransform> serviceForm;
  engine::Ref<engine::ui::RectTransform> serviceText;
  engine::Ref<engine::ui::RectTransform> privacyForm;
  engine::Ref<engine::ui::RectTransform> privacyText;
  engine::Color activeTextColor{73.0f / 255.0f, 42.0f / 255.0f, 21.0f / 255.0f, 1.0f};
  engine::Color inactiveTextColor{129.0f / 255.0f, 129.0f / 255.0f, 129.0f / 255.0f, 1.0f};

  void Open(const std::string& serviceUrl, const std::string& privacyUrl, std::function<void()> onConfirm);
  void OnValueChangeToggle(bool isOn);
  void OnButtonOk();
  void OpenURL(const std::string& url);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int toggleOnCount() const { return _toggleOnCount; }

 private:
  engine::Routine CStart();
  void SetOkActive(bool active);

  std::string _serviceUrl;
  std::string _privacyUrl;
  int _toggleOnCount = 0;
  std::function<void()> _onConfirm;
};

}  // namespace Pavix::Module::CommonScene
