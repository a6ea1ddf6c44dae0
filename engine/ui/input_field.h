// InputField: editable text shown by `textComponent`, with `placeholder` shown
// while it is empty.
//
// A press on the field gives it the keyboard focus (the event system's selected
// object) and puts the caret at the character nearest the pointer; a press
// elsewhere takes the focus away and runs onEndEdit. While focused it reads the
// window's keyboard each frame (Update): text the window posts
// (UiSystem::PostTextInput), or else letters, digits and space from key presses
// (shift for capitals); Backspace and Delete erase, the arrow keys move the
// caret, Return ends a single-line field (onEndEdit) and breaks the line in a
// multi-line one. characterLimit (0: none) counts characters, line breaks
// included; text beyond it is dropped. onValueChanged runs after every change
// of the text, by typing or by SetText. The caret is a thin bar that blinks at
// caretBlinkRate, drawn over the text.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Text;
class InputField;

// The caret bar, on a child of the text; drawn by the field's rules.
class InputFieldCaret : public Graphic {
 public:
  Ref<InputField> field;

 protected:
  void PopulateMesh(UiMesh& mesh) override;
};

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  LineType lineType = LineType::SingleLine;
  float caretBlinkRate = 0.85f;
  float caretWidth = 2.0f;
  Color caretColor = Color::FromBytes(50, 50, 50);
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t) { Replace(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Replace(t, false); }
  bool isFocused() const { return focused_; }
  bool multiLine() const { return lineType != LineType::SingleLine; }
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int p);
  void ActivateInputField();
  void DeactivateInputField();
  // Inserts typed text at the caret, as typing does.
  void Insert(const std::string& utf8);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData&) override {}
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // For the caret graphic: where to draw it now (false while blinked off).
  bool CaretRect(Rect& out) const;

 protected:
  bool IsSelected() const override { return focused_; }

 private:
  void Replace(std::string t, bool notify);
  void Changed(bool notify);
  void ReadKeyboard();
  void EnsureCaret();
  int NearestCaret(Vector2 local) const;

  std::string text_;
  int caret_ = 0;  // in characters
  bool focused_ = false;
  double blinkStart_ = 0.0;
  Ref<InputFieldCaret> caretGraphic_;
};

}  // namespace engine::ui

QV_ENUM_NAMES(engine::ui::InputField::LineType, {"SingleLine", engine::ui::InputField::LineType::SingleLine},
              {"MultiLineSubmit", engine::ui::InputField::LineType::MultiLineSubmit},
              {"MultiLineNewline", engine::ui::InputField::LineType::MultiLineNewline});
