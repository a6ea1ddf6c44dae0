// ReviewInput: the review text entry: a multi-line field of at most five
// lines, a counter "{length}/200" in UTF-16 units (shown, not enforced) and a
// send button that is on only while the text holds a non-blank character.
// Send stores the field's text (untrimmed) in inputedText, then calls back.
// Supports the title, button 1 (send: caption and callback) and the exit button.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "module/popup/popup_base.h"

namespace Pavix::Module::Popup {

class ReviewInput : public PopupBase {
 public:
  int LIMITED_INPUT_TEXT_LEN = 200;
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::ui::Image> buttonImage;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> confirmText;
  engine::Ref<engine::ui::Text> textLimitText;
  engine::Ref<engine::ui::Text> placeholderText;
  std::shared_ptr<engine::Sprite> activeButtonSprite;
  std::shared_ptr<engine::Sprite> inactiveButtonSprite;
  engine::Ref<Core::CustomUIButton> confirmButton;
  engine::Ref<engine::ui::InputField> contentsInput;
  int FORCE_NEWLINE_LIMIT = 5;

  void Awake() override;
  void Start() override;
  // The layout (while isUpdateRefresh), the counter and the send state.
  void Update() override;
  // Send W = caption W + 160; frame = (field W + 120, title H + button H + 162 +
  // field H); title Y = -67; field Y = title Y - title H - 20; send 53 above the bottom.
  void ResetPadding() override;
  void SetTitleText(const std::string& contents) override;
  void SetButton1Text(const std::string& contents) override;
  void AddListenerButton1(PopupCallback callback) override;
  void SetExitButton(PopupCallback callback) override;

  void SetPlaceholderText(const std::string& contents);
  void SetTouchableSendButton(bool enable);
  // More than FORCE_NEWLINE_LIMIT lines put the last accepted text back.
  void OnInputTextChanged(const std::string& value);

  // Length in UTF-16 units (a character beyond the basic plane counts 2).
  static int Utf16Length(const std::string& utf8);
  // True when the text is empty or holds only white space.
  static bool IsBlank(const std::string& utf8);

 private:
  std::string _prevInputFieldValue;
};

}  // namespace Pavix::Module::Popup
