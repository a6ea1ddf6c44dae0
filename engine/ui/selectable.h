// Selectable: the base of the widgets a pointer presses (Button, Toggle,
// Slider, InputField, Dropdown).
//
// It tracks hover and press from pointer events and shows its state by tinting
// `targetGraphic` (ColorTint) with the colour of the state, times
// colorMultiplier, first match of: disabled, pressed (held, also when dragged
// off), selected (the input field with the keyboard focus), highlighted
// (hovered), normal. A selectable is interactable
// when `interactable` is set and every canvas group above allows interaction;
// a non-interactable one keeps its disabled colour and its subclasses ignore
// presses. Events arrive in the UiEvents phase.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codecs.h"
#include "engine/ui/pointer_event_data.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color selectedColor = Color::FromBytes(245, 245, 245);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

class Selectable : public engine::Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsInteractable() const;
  bool isPointerInside() const { return inside_; }
  bool isPointerDown() const { return down_; }

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override { UpdateVisual(); }
  void OnDisable() override;
  void Update() override { UpdateVisual(); }

 protected:
  virtual bool IsSelected() const { return false; }
  void UpdateVisual();

 private:
  bool interactable_ = true;
  bool inside_ = false;
  bool down_ = false;
};

}  // namespace engine::ui

QV_ENUM_NAMES(engine::ui::Selectable::Transition, {"None", engine::ui::Selectable::Transition::None},
              {"ColorTint", engine::ui::Selectable::Transition::ColorTint});

// Colour blocks in scene data: {"normalColor": "#ffffff", "pressedColor": [r, g, b, a], ...}.
template <>
struct engine::FieldCodec<engine::ui::ColorBlock> {
  static void Read(engine::ui::ColorBlock& b, const Json& j, FieldLoader& ctx) {
    if (!j.is_object()) return;
    const std::pair<const char*, Color*> colors[] = {{"normalColor", &b.normalColor}, {"highlightedColor", &b.highlightedColor},
                                                     {"pressedColor", &b.pressedColor}, {"selectedColor", &b.selectedColor},
                                                     {"disabledColor", &b.disabledColor}};
    for (auto& [key, c] : colors)
      if (j.contains(key)) FieldCodec<Color>::Read(*c, j[key], ctx);
    b.colorMultiplier = j.value("colorMultiplier", b.colorMultiplier);
    b.fadeDuration = j.value("fadeDuration", b.fadeDuration);
  }
  static void Copy(engine::ui::ColorBlock& d, const engine::ui::ColorBlock& s, const CloneMap&) { d = s; }
};
