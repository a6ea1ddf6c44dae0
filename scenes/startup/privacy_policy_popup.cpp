/*
 * Runs the agreement panel on change events: each toggle event moves a counter, and the counter
 * alone decides whether OK is live. The button listeners read the stored addresses and action when
 * pressed, so a later Open takes effect without hooking them again. Row and panel widths are
 * worked out separately, in Update, from the texts' measured sizes.
 */
#include "scenes/startup/privacy_policy_popup.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "module/native/native_manager.h"

namespace Pavix::Module::CommonScene {

void PrivacyPolicyPopup::Open(const std::string& serviceUrl, const std::string& privacyUrl,
                              std::function<void()> onConfirm) {
  _serviceUrl = serviceUrl;
  _privacyUrl = privacyUrl;
  _onConfirm = std::move(onConfirm);
  gameObject()->SetActive(true);
}

void PrivacyPolicyPopup::Start() { StartCoroutine(CStart()); }

engine::Routine PrivacyPolicyPopup::CStart() {
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
  engine::WaitForEndOfFrame laidOut;
  co_await laidOut;
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f;
  for (engine::ui::Toggle* toggle : {service.Get(), policy.Get()})
    if (toggle) toggle->onValueChanged.AddListener([this](bool isOn) { OnValueChangeToggle(isOn); }, this);
  if (engine::ui::Button* read = serviceRead.Get())
    read->onClick.AddListener([this] { OpenURL(_serviceUrl); }, this);
  if (engine::ui::Button* read = policyRead.Get())
    read->onClick.AddListener([this] { OpenURL(_privacyUrl); }, this);
  if (engine::ui::Button* ok = btnOk.Get()) ok->onClick.AddListener([this] { OnButtonOk(); }, this);
  SetOkActive(false);
}

void PrivacyPolicyPopup::SetOkActive(bool active) {
  if (engine::ui::Button* ok = btnOk.Get()) ok->SetInteractable(active);
  if (engine::ui::Text* text = okText.Get()) text->SetColor(active ? activeTextColor : inactiveTextColor);
}

void PrivacyPolicyPopup::OnValueChangeToggle(bool isOn) {
  // Counts events instead of reading the toggles: service on gives 1, policy on gives 2 and OK
  // goes live, service off gives 1 and it goes dead. An event without a real change would put the
  // count out of step.
  _toggleOnCount += isOn ? 1 : -1;
  SetOkActive(_toggleOnCount == 2);
}

void PrivacyPolicyPopup::OnButtonOk() {
  SetOkActive(false);
  // Moved to a local before the call, so the action stays alive while it runs even if it calls
  // Open and stores a new one. A moved-from std::function has no guaranteed content, hence the
  // explicit null.
  std::function<void()> confirm = std::move(_onConfirm);
  _onConfirm = nullptr;
  if (confirm) confirm();
}

void PrivacyPolicyPopup::OpenURL(const std::string& url) { Native::NativeManager::NativeBridge()->OpenWebView(url); }

void PrivacyPolicyPopup::Update() {
  if (!isUpdateRefresh) return;
  engine::ui::RectTransform* sText = serviceText.Get();
  engine::ui::RectTransform* pText = privacyText.Get();
  engine::ui::RectTransform* sForm = serviceForm.Get();
  engine::ui::RectTransform* pForm = privacyForm.Get();
  if (!sText || !pText || !sForm || !pForm) return;
  // The service text's offset serves both rows. Texts 600 and 500 wide at offset 20 give 600 + 20
  // + 94 = 714, and both rows become 714 wide.
  const float w = std::max(sText->rect().width, pText->rect().width) + sText->anchoredPosition().x + TEXT_PADDING;
  // At 660 or less the rows keep the width they already have.
  if (w > FORM_WIDTH_MIN) {
    sForm->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, w);
    pForm->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, w);
  }
  // Read after the rows are resized, so the panel follows in the same frame: 714 + 2 * 47 = 808.
  if (engine::ui::RectTransform* panel = bg.Get())
    panel->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal,
                                     sForm->rect().width + FORM_PADDING * 2.0f);
}

void PrivacyPolicyPopup::OnDestroy() {
  for (engine::ui::Toggle* toggle : {service.Get(), policy.Get()})
    if (toggle) toggle->onValueChanged.RemoveAllListeners();
  for (engine::ui::Button* button : {serviceRead.Get(), policyRead.Get(), btnOk.Get()})
    if (button) button->onClick.RemoveAllListeners();
}

}  // namespace Pavix::Module::CommonScene
