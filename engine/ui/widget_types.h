// Registration of the widget component types (buttons, toggles, sliders, scroll
// rects, input fields, drop-downs) and their fields; called by RegisterUiTypes.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

void RegisterWidgetTypes(TypeRegistry& registry);

}  // namespace engine::ui
