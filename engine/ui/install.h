// The UI part's entry point. InstallUi (idempotent) adds the UiSystem service,
// its work in the UiEvents phase (canvas placement and the event system) and in
// the LateUpdate phase (the layout pass), and registers the component types and
// their fields (RectTransform, Canvas, CanvasScaler, Image, RawImage, Text,
// WorldText, Button, Toggle, ToggleGroup, Slider, ScrollRect, InputField,
// Dropdown, HorizontalLayoutGroup, VerticalLayoutGroup, ContentSizeFitter,
// RectMask2D, CanvasGroup, EventSystem). It installs the text part too.
#pragma once

namespace engine {

class Engine;
class TypeRegistry;

void InstallUi(Engine& engine);
// The component types alone (InstallUi calls it).
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
