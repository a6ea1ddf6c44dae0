/*
 * Gives popup types their shared behaviour: font swapping, the automatic close, default slot
 * operations that warn, and helpers for filling parts. A type's override typically hands its part
 * to a helper, which skips a missing part, so a template may lack it. Callbacks travel through
 * AddButtonListener onto a button's onComplete, while Start adds the closing listener to the exit
 * button separately.
 */
#include "module/popup/popup_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/popup_manager.h"

namespace Pavix::Module::Popup {

void PopupBase::Awake() {
  Localize::LocalizeResourceManager* localize = Localize::LocalizeResourceManager::Instance();
  // Without a localize manager, or when no font change is wanted, the texts keep the template's
  // fonts.
  if (!localize || !localize->GetTextFontChange()) return;
  for (engine::ui::Text* text : gameObject()->GetComponentsInChildren<engine::ui::Text>()) localize->ApplyFontSwap(*text);
}

void PopupBase::Start() {
  engine::Log(gameObject()->name());
  // Read once, here: changing isAutoDestroy after Start neither adds nor removes the closing
  // listener.
  if (!isAutoDestroy) return;
  if (Core::CustomUIButton* exit = exitButton.Get())
    exit->onComplete.AddListener([] { if (PopupManager* m = PopupManager::Instance()) m->DestroyPopup(); }, this);
}

void PopupBase::WarnUnsupported(const char* format) const {
  std::string text = format;
  // Only the first "{0}" is replaced; a format without one is logged unchanged.
  size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, gameObject()->name());
  engine::LogWarning(text);
}

void PopupBase::AddButtonListener(Core::CustomUIButton* button, PopupCallback callback) {
  // An empty std::function throws when called, so it is turned away here and not at the press.
  if (!button || !callback) return;
  engine::Ref<PopupBase> self(this);
  button->onComplete.AddListener(
      [self, callback = std::move(callback)] {
        // The weak reference is looked up at each press, so the callback gets a live popup or is
        // not run.
        if (PopupBase* p = self.Get()) callback(p);
      },
      this);
}

void PopupBase::SetTitleText(const std::string&) { WarnUnsupported("{0} 은 TitleText를 지정할 수 없습니다."); }
void PopupBase::SetSubTitleText(const std::string&) { WarnUnsupported("{0} 은 SubTitleText를 지정할 수 없습니다."); }
void PopupBase::SetSprite(std::shared_ptr<engine::Sprite>) { WarnUnsupported("{0} 은 Sprite를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton1(PopupCallback) { WarnUnsupported("{0} 은 Button1 Callback을를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton2(PopupCallback) { WarnUnsupported("{0} 은 Button2 Callback을를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton3(PopupCallback) { WarnUnsupported("{0} 은 Button3 Callback을를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton4(PopupCallback) { WarnUnsupported("{0} 은 Button4 Callback을를 지정할 수 없습니다."); }
void PopupBase::SetButton1Text(const std::string&) { WarnUnsupported("{0} 은 Button1Text를 지정할 수 없습니다."); }
void PopupBase::SetButton2Text(const std::string&) { WarnUnsupported("{0} 은 Button2Text를 지정할 수 없습니다."); }
void PopupBase::SetButton3Text(const std::string&) { WarnUnsupported("{0} 은 Button3Text를 지정할 수 없습니다."); }
void PopupBase::SetButton4Text(const std::string&) { WarnUnsupported("{0} 은 Button4Text를 지정할 수 없습니다."); }
void PopupBase::SetExitButton(PopupCallback) { WarnUnsupported("{0} 은 SetExitButton 지정할 수 없습니다."); }

void PopupBase::SetActiveExitButton(bool active) {
  if (Core::CustomUIButton* exit = exitButton.Get()) exit->gameObject()->SetActive(active);
}

void PopupBase::HideExitButton() {
  Core::CustomUIButton* exit = exitButton.Get();
  if (!exit) return;
  // Disabling the image leaves the button object active, so its onComplete can still be invoked
  // from code.
  if (engine::ui::Image* image = exit->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
}

void PopupBase::SetTextOf(const engine::Ref<engine::ui::Text>& text, const std::string& contents) {
  if (engine::ui::Text* t = text.Get()) t->SetText(contents);
}

void PopupBase::SetSpriteNative(const engine::Ref<engine::ui::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
  engine::ui::Image* i = image.Get();
  if (!i) return;
  // The sprite goes in first because the native size is taken from the image's current sprite.
  i->SetSprite(std::move(sprite));
  i->SetNativeSize();
}

void PopupBase::SetSpriteOf(const engine::Component* owner, std::shared_ptr<engine::Sprite> sprite) {
  if (!owner) return;
  // Looks on the owner's own object, which lets a button be passed directly to change its picture.
  if (engine::ui::Image* image = owner->GetComponent<engine::ui::Image>()) image->SetSprite(std::move(sprite));
}

}  // namespace Pavix::Module::Popup
