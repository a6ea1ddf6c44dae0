/*
 * Runs a text entry popup mostly by polling: Update rewrites the counter from the field's current
 * text and switches the send button when blankness and button state disagree. The field's change
 * listener has one job, the line limit, which it keeps by restoring the last accepted text. The
 * send listener copies the field's text into inputedText before the caller's callback runs, so the
 * callback can read it from the popup it is given.
 */
#include "module/popup/review_input.h"

#include <algorithm>

#include "engine/text/utf8.h"
#include "module/popup/define.h"
#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup {

namespace {

// Covers no-break spaces (0xA0, 0x202F) and the ideographic space (0x3000) too. The 0x2000 range
// stops at 0x200A, so a zero width space (0x200B) counts as visible text.
bool IsWhiteSpace(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

int ReviewInput::Utf16Length(const std::string& utf8) {
  int n = 0;
  // Code points from 0x10000 up take a surrogate pair: "a" followed by U+1F600 gives 1 + 2 = 3.
  for (char32_t c : engine::text::DecodeUtf8(utf8)) n += c >= 0x10000 ? 2 : 1;
  return n;
}

bool ReviewInput::IsBlank(const std::string& utf8) {
  std::u32string cps = engine::text::DecodeUtf8(utf8);
  // all_of is true for an empty range, which makes empty text blank.
  return std::all_of(cps.begin(), cps.end(), IsWhiteSpace);
}

void ReviewInput::Awake() {
  PopupBase::Awake();
  ResetPadding();
  if (engine::ui::InputField* field = contentsInput.Get()) {
    // The listener checks this reference on each call, so a call that comes after the popup is
    // destroyed does nothing.
    engine::Ref<ReviewInput> self(this);
    field->onValueChanged.AddListener(
        [self](std::string value) {
          if (ReviewInput* r = self.Get()) r->OnInputTextChanged(value);
        },
        this);
  }
}

void ReviewInput::Start() {
  PopupBase::Start();
  // Paints the off look explicitly. Update acts only on a change of state, so it would not repaint
  // a button that is already off.
  SetTouchableSendButton(false);
}

void ReviewInput::Update() {
  if (isUpdateRefresh) ResetPadding();
  engine::ui::InputField* field = contentsInput.Get();
  const std::string text = field ? field->text() : std::string();
  SetTextOf(textLimitText, std::to_string(Utf16Length(text)) + "/" + std::to_string(LIMITED_INPUT_TEXT_LEN));
  Core::CustomUIButton* send = confirmButton.Get();
  bool on = send && send->Interactouble;
  bool blank = IsBlank(text);
  // Acting only on a mismatch keeps the colour and sprite from being set again on every frame.
  if (blank && on) SetTouchableSendButton(false);
  else if (!blank && !on) SetTouchableSendButton(true);
}

void ReviewInput::ResetPadding() {
  using namespace Layout;
  engine::ui::RectTransform* title = RectOf(titleText.Get());
  engine::ui::RectTransform* field = RectOf(contentsInput.Get());
  engine::ui::RectTransform* button = RectOf(confirmButton.Get());
  FitButtonToCaption(button, RectOf(confirmText.Get()));
  engine::Vector2 t = SizeOf(title);
  engine::Vector2 f = SizeOf(field);
  // With a title 60 high, a field of 600 x 300 and a button 100 high, the frame is 720 x (60 + 100
  // + 162 + 300 = 622), and the field's Y is -67 - 60 - 20 = -147.
  engine::Vector2 frame{f.x + 120.0f, t.y + SizeOf(button).y + 162.0f + f.y};
  SetSize(RectOf(backgroundImage.Get()), frame);
  SetY(title, kTitleTop);
  SetY(field, kTitleTop - t.y - 20.0f);
  PlaceBottomButton(button, frame.y);
}

void ReviewInput::SetTitleText(const std::string& contents) { SetTextOf(titleText, contents); }

void ReviewInput::SetButton1Text(const std::string& contents) { SetTextOf(confirmText, contents); }

void ReviewInput::AddListenerButton1(PopupCallback callback) {
  Core::CustomUIButton* send = confirmButton.Get();
  // An empty callback is dropped here, because calling an empty std::function throws.
  if (!send || !callback) return;
  engine::Ref<ReviewInput> self(this);
  send->onComplete.AddListener(
      [self, callback = std::move(callback)] {
        ReviewInput* r = self.Get();
        if (!r) return;
        // Read at the time of the send, not when the listener is added. Without a field,
        // inputedText keeps its earlier value and the callback still runs.
        if (engine::ui::InputField* field = r->contentsInput.Get()) r->inputedText = field->text();
        callback(r);
      },
      this);
}

void ReviewInput::SetExitButton(PopupCallback callback) { AddButtonListener(exitButton.Get(), std::move(callback)); }

void ReviewInput::SetPlaceholderText(const std::string& contents) { SetTextOf(placeholderText, contents); }

// Keeps the flag, caption colour and sprite in step. Update takes the flag as the current state,
// so changing Interactouble directly would leave the look behind.
void ReviewInput::SetTouchableSendButton(bool enable) {
  if (Core::CustomUIButton* send = confirmButton.Get()) send->Interactouble = enable;
  if (engine::ui::Text* caption = confirmText.Get())
    caption->SetColor(Define::ToColor(enable ? Define::ACTIVE_TEXT_COLOR : Define::INACTIVE_TEXT_COLOR));
  if (engine::ui::Image* image = buttonImage.Get()) image->SetSprite(enable ? activeButtonSprite : inactiveButtonSprite);
}

void ReviewInput::OnInputTextChanged(const std::string& value) {
  // Counts line feeds, not wrapped lines, and empty text is one line. At the limit of 5, four line
  // feeds pass and a fifth makes 6 lines, which is refused.
  int lines = 1 + static_cast<int>(std::count(value.begin(), value.end(), '\n'));
  if (lines > FORCE_NEWLINE_LIMIT) {
    // The restored text has passed this check before or is the initial empty string, so a change
    // event raised by SetText would not loop while the limit stays the same.
    if (engine::ui::InputField* field = contentsInput.Get()) field->SetText(_prevInputFieldValue);
    return;
  }
  _prevInputFieldValue = value;
}

}  // namespace Pavix::Module::Popup
