/*
 * Binds the widget classes to the type registry by name, so that scene data can fill their members
 * and event listeners can name their methods. Selectable goes in first, and the types that list it
 * as their base do not repeat its entries. Plain members are bound as fields, while values behind
 * a getter and setter are properties. The setters bound for isOn, value and text are the
 * WithoutNotify variants, not the ones that run the change listeners.
 */
#include "engine/ui/widget_types.h"

#include "engine/core/field_codecs.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace engine::ui {

void RegisterWidgetTypes(TypeRegistry& r) {
  r.Add<Selectable>("Selectable")
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic);
  // Registering Press as a method lets a listener in scene data call it by name.
  r.Add<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick).Method("Press", &Button::Press);
  r.Add<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  // The group entry binds the member group_ itself, so a write through it does not pass through
  // SetGroup.
  r.Add<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group_)
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Field("onValueChanged", &Toggle::onValueChanged);
  // The limits and wholeNumbers are plain members, so writing them runs no setter and leaves the
  // current value as it is; only value goes through one.
  r.Add<Slider>("Slider")
      .Base<Selectable>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
      .Field("onValueChanged", &Slider::onValueChanged);
  // No base is named here, so Selectable entries such as interactable are not declared for a
  // scroll rect.
  r.Add<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
  r.Add<InputField>("InputField")
      .Base<Selectable>()
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("lineType", &InputField::lineType)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .Field("caretWidth", &InputField::caretWidth)
      .Field("caretColor", &InputField::caretColor)
      .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit);
  r.Add<InputFieldCaret>("InputFieldCaret").Base<Graphic>();
  // The scene name "template" differs from the member templateRect because template is a reserved
  // word in C++.
  r.Add<Dropdown>("Dropdown")
      .Base<Selectable>()
      .Field("template", &Dropdown::templateRect)
      .Field("captionText", &Dropdown::captionText)
      .Field("captionImage", &Dropdown::captionImage)
      .Field("itemText", &Dropdown::itemText)
      .Field("itemImage", &Dropdown::itemImage)
      .Field("options", &Dropdown::options)
      .Property("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
}

}  // namespace engine::ui
