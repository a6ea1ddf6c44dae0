/*
 * Edits a UTF-8 string through a caret that counts decoded characters, not bytes: an edit decodes
 * the text, changes it, encodes it again and ends in Changed, which passes the result to the
 * label, placeholder, caret graphic and listeners. A press or ActivateInputField gives focus;
 * Update then checks each frame that the event system still selects this object before it reads
 * the keyboard. Losing the selection, Return or disabling leads to DeactivateInputField, which
 * runs onEndEdit once per focus. The caret graphic asks CaretRect for its bar whenever its mesh is
 * rebuilt.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

double Now() { return Engine::Current()->time().unscaledTime; }

// The character a key types (letters, digits, space), or 0.
char32_t KeyChar(KeyCode k, bool shift) {
  // Relies on letter key codes having the values of lower-case ASCII: 'a' is 97, and 97 - 32 = 65
  // is 'A'. Shift leaves digits and space as they are.
  const int v = static_cast<int>(k);
  if (v >= static_cast<int>(KeyCode::A) && v <= static_cast<int>(KeyCode::Z)) return static_cast<char32_t>(shift ? v - 32 : v);
  if (v >= static_cast<int>(KeyCode::Alpha0) && v <= static_cast<int>(KeyCode::Alpha9)) return static_cast<char32_t>(v);
  if (k == KeyCode::Space) return U' ';
  return 0;
}

}  // namespace

// The mesh stays empty when the field is gone or CaretRect returns false, which is how the caret
// blinks off.
void InputFieldCaret::PopulateMesh(UiMesh& mesh) {
  Rect r;
  if (InputField* f = field.Get(); f && f->CaretRect(r)) mesh.AddQuad(r, {0, 0, 1, 1}, Color::White());
}

void InputField::Start() {
  if (Text* t = textComponent.Get()) {
    t->SetSupportRichText(false);
    t->SetText(text_);
  }
  // Sets the placeholder to match the initial text without telling listeners, since nothing was
  // edited.
  Changed(false);
}

// Runs at each activation but builds the caret object once, and not before there is a text
// component to hang it on.
void InputField::EnsureCaret() {
  Text* t = textComponent.Get();
  if (caretGraphic_ || !t) return;
  GameObject* go = GameObject::Create(name() + " Input Caret");
  // The transform must be replaced before it is fetched and cast on the next line.
  go->ReplaceTransform(std::make_unique<RectTransform>());
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetParent(t->transform(), false);
  // Stretched over the text with the same pivot and no size difference, the caret object shares
  // the text's local coordinates, so layout positions can be used unchanged.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot(t->rectTransform() ? t->rectTransform()->pivot() : Vector2{0.5f, 0.5f});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  auto* caret = go->AddComponent<InputFieldCaret>();
  caret->field = Ref<InputField>(this);
  caret->raycastTarget = false;
  caret->SetColor(caretColor);
  caretGraphic_ = Ref<InputFieldCaret>(caret);
}

// Valid positions run from 0 to the character count, the last being after the final character.
// Restarting the blink makes the caret visible right after it moves.
void InputField::SetCaretPosition(int p) {
  const int n = static_cast<int>(text::DecodeUtf8(text_).size());
  caret_ = std::clamp(p, 0, n);
  blinkStart_ = Now();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // Selected first, because Update ends the edit when another object is selected.
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
  // The caret jumps to the end only when focus is gained; activating a focused field leaves it in
  // place.
  if (!focused_) SetCaretPosition(static_cast<int>(text::DecodeUtf8(text_).size()));
  focused_ = true;
  EnsureCaret();
  UpdateVisual();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the calls below, so a call that comes back here through the selection change or
  // a listener returns at once and onEndEdit is not repeated.
  focused_ = false;
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
  if (InputFieldCaret* c = caretGraphic_.Get()) c->SetVerticesDirty();
  UpdateVisual();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  // Activation may put the caret at the end; the pointer position then overrides it. If the point
  // cannot be converted, the caret stays where activation left it.
  ActivateInputField();
  Text* t = textComponent.Get();
  const Canvas* canvas = GetComponentInParent<Canvas>();
  Vector2 local;
  if (t && t->rectTransform() && canvas && canvas->ScreenToLocal(*t->rectTransform(), e.position, local))
    SetCaretPosition(NearestCaret(local));
}

int InputField::NearestCaret(Vector2 local) const {
  Text* t = textComponent.Get();
  if (!t) return caret_;
  const text::TextLayout& l = t->layout();
  int best = caret_;
  float bestD = Mathf::Infinity;
  for (const text::TextLine& line : l.lines) {
    const float dy = local.y > line.top ? local.y - line.top : local.y < line.top - line.height ? line.top - line.height - local.y : 0.0f;
    for (int i = line.firstChar; i <= line.firstChar + line.charCount && i < static_cast<int>(l.carets.size()); ++i) {
      // The factor 1000 makes the line count before the column: a point 2 units below a line
      // scores 2000 there, more than a sideways miss of 500 on the line it is in. On a tie the
      // earlier position wins.
      const float d = dy * 1000.0f + std::fabs(l.carets[i].x - local.x);
      if (d < bestD) { bestD = d; best = i; }
    }
  }
  return best;
}

void InputField::Replace(std::string t, bool notify) {
  // Filtering bytes is sound in UTF-8, as bytes of multi-byte characters are never equal to these
  // two.
  if (!multiLine()) std::erase_if(t, [](char c) { return c == '\n' || c == '\r'; });
  std::u32string cps = text::DecodeUtf8(t);
  if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) cps.resize(static_cast<size_t>(characterLimit));
  const std::string clean = text::EncodeUtf8(cps);
  // Compared after cleaning, so text that differs only by dropped characters causes no update and
  // no event.
  if (clean == text_) return;
  text_ = clean;
  caret_ = std::min(caret_, static_cast<int>(cps.size()));
  Changed(notify);
}

void InputField::Insert(const std::string& utf8) {
  std::u32string add = text::DecodeUtf8(utf8);
  // Drops control characters, tab included; a line feed passes only in a multi-line field.
  std::erase_if(add, [this](char32_t c) { return c == U'\r' || (c == U'\n' && !multiLine()) || (c < 0x20 && c != U'\n'); });
  std::u32string cps = text::DecodeUtf8(text_);
  // Keeps the part that fits: with a limit of 10 and 8 characters present, 5 typed ones are cut to
  // 2. The max covers text already over the limit.
  if (characterLimit > 0) add.resize(std::min(add.size(), static_cast<size_t>(std::max(0, characterLimit - static_cast<int>(cps.size())))));
  if (add.empty()) return;
  cps.insert(static_cast<size_t>(caret_), add);
  text_ = text::EncodeUtf8(cps);
  caret_ += static_cast<int>(add.size());
  blinkStart_ = Now();
  Changed(true);
}

// Listeners run last, so they find the label and placeholder already up to date.
void InputField::Changed(bool notify) {
  if (Text* t = textComponent.Get()) t->SetText(text_);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
  if (InputFieldCaret* c = caretGraphic_.Get()) c->SetVerticesDirty();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ReadKeyboard() {
  Engine* e = Engine::Current();
  const InputSystem* in = e->TryGet<InputSystem>();
  UiSystem* ui = e->TryGet<UiSystem>();
  if (!in || !ui) return;
  const std::string typed = ui->TakeTextInput();
  if (!typed.empty()) Insert(typed);
  // Key presses stand in for posted text only while this is false; otherwise a letter could be
  // inserted twice.
  if (!ui->textInputSeen()) {
    const bool shift = in->GetKey(KeyCode::LeftShift) || in->GetKey(KeyCode::RightShift);
    std::u32string keys;
    for (int k = static_cast<int>(KeyCode::Space); k <= static_cast<int>(KeyCode::Z); ++k)
      if (char32_t c = KeyChar(static_cast<KeyCode>(k), shift); c && in->GetKeyDown(static_cast<KeyCode>(k))) keys.push_back(c);
    if (!keys.empty()) Insert(text::EncodeUtf8(keys));
  }
  // Decoded afresh, since the inserts above may have changed both text and caret.
  std::u32string cps = text::DecodeUtf8(text_);
  if (in->GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
    // The caret steps back first and then marks the character to erase: "abc" with caret 2 becomes
    // "ac" with caret 1.
    cps.erase(static_cast<size_t>(--caret_), 1);
    Replace(text::EncodeUtf8(cps), true);
  } else if (in->GetKeyDown(KeyCode::Delete) && caret_ < static_cast<int>(cps.size())) {
    cps.erase(static_cast<size_t>(caret_), 1);
    Replace(text::EncodeUtf8(cps), true);
  }
  if (in->GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
  if (in->GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
  if (in->GetKeyDown(KeyCode::Return)) {
    // MultiLineSubmit ends the edit here just as SingleLine does, although its text may hold line
    // breaks.
    if (lineType == LineType::MultiLineNewline) Insert("\n");
    else DeactivateInputField();
  }
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  EventSystem* es = EventSystem::current();
  if (!IsInteractable() || (es && es->currentSelectedGameObject() != gameObject())) {
    DeactivateInputField();
    return;
  }
  ReadKeyboard();
  // The blink depends on time alone, so the mesh has to be rebuilt each frame while focused.
  if (InputFieldCaret* c = caretGraphic_.Get()) c->SetVerticesDirty();
}

bool InputField::CaretRect(Rect& out) const {
  Text* t = textComponent.Get();
  if (!focused_ || !t) return false;
  if (caretBlinkRate > 0.0f) {
    // The bar shows in the first half of each period: at a rate of 0.85 that is about 0.59 of 1.18
    // seconds. A rate of zero or less keeps it steady.
    const double period = 1.0 / caretBlinkRate;
    if (std::fmod(Now() - blinkStart_, period) >= period * 0.5) return false;
  }
  const text::TextLayout& l = t->layout();
  if (caret_ >= static_cast<int>(l.carets.size())) return false;
  for (const text::TextLine& line : l.lines) {
    // The end is included so that the caret can stand after a line's last character; where two
    // lines share a position, the first is used.
    if (caret_ < line.firstChar || caret_ > line.firstChar + line.charCount) continue;
    const Vector2 p = l.carets[caret_];
    out = {p.x - caretWidth * 0.5f, line.top - line.height, caretWidth, line.height};
    return true;
  }
  return false;
}

}  // namespace engine::ui
