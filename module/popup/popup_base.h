// PopupBase: the component on the root of every popup template and the base of
// the popup types.
//
// Callers fill a popup through the slot operations below (title, subtitle,
// sprite, up to four buttons with captions and callbacks, the exit button). In
// the base every one of them logs its own warning naming the popup object and
// does nothing else; a type overrides those it supports, and a supported one
// logs nothing. Button callbacks are added to the button's onComplete, receive
// the popup, and are dropped with it; each call adds one more listener.
//
// Hooks: Awake (the creation hook, run inside PopupManager::CreatePopup) swaps
// the fonts of the popup's texts when the device language asks for it; Start
// logs the popup's name and, when isAutoDestroy, adds the automatic close
// (PopupManager::DestroyPopup) to the exit button, after the listeners the
// caller added while filling the popup. Types lay out their frame in
// ResetPadding, at creation and every frame while isUpdateRefresh.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "module/core/custom_ui_button.h"

namespace Pavix::Module::Popup {

class PopupBase;
using PopupCallback = std::function<void(PopupBase*)>;

class PopupBase : public engine::Component {
 public:
  int trackNumber = -1;
  bool canRewind = false;
  std::string inputedText;
  bool isAutoDestroy = true;
  bool isUpdateRefresh = true;
  engine::Ref<Core::CustomUIButton> exitButton;
  engine::Event<> onDestroyed;

  void Awake() override;
  void Start() override;

  virtual void ResetPadding() {}
  virtual void SetTitleText(const std::string& contents);
  virtual void SetSubTitleText(const std::string& contents);
  virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  virtual void AddListenerButton1(PopupCallback callback);
  virtual void AddListenerButton2(PopupCallback callback);
  virtual void AddListenerButton3(PopupCallback callback);
  virtual void AddListenerButton4(PopupCallback callback);
  virtual void SetButton1Text(const std::string& contents);
  virtual void SetButton2Text(const std::string& contents);
  virtual void SetButton3Text(const std::string& contents);
  virtual void SetButton4Text(const std::string& contents);
  // Every type supports it: callback(this popup) on the exit button's completion.
  virtual void SetExitButton(PopupCallback callback);

  // Shows or hides the exit button's object.
  void SetActiveExitButton(bool active);
  // Switches off the exit button's image only: it stays active, unseen and untouchable.
  void HideExitButton();

 protected:
  // The base's answer to an unsupported operation: "{0} 은 ..." with this object's name.
  void WarnUnsupported(const char* format) const;
  // Adds callback(this) to a button's completion, dropped with this popup.
  void AddButtonListener(Core::CustomUIButton* button, PopupCallback callback);
  // Sets a text when the part is there.
  static void SetTextOf(const engine::Ref<engine::ui::Text>& text, const std::string& contents);
  // Sets a picture and sizes it to the sprite.
  static void SetSpriteNative(const engine::Ref<engine::ui::Image>& image, std::shared_ptr<engine::Sprite> sprite);
  // Sets the sprite of the UI image on a component's own object.
  static void SetSpriteOf(const engine::Component* owner, std::shared_ptr<engine::Sprite> sprite);
};

}  // namespace Pavix::Module::Popup
