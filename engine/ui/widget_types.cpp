#include "engine/ui/widget_types.h"

#include "engine/core/type_registry.h"

namespace engine::ui {

void RegisterWidgetTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace engine::ui
