// Registers the alpha masking's component types ("Masking",
// "InspectorMaterialModifier"); called by the frame's RegisterFrameTypes.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Alpha_Mask::Scripts {

void RegisterMaskingTypes(engine::TypeRegistry& types);

}  // namespace Alpha_Mask::Scripts
