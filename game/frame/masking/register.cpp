/*
 * Ties the two masking components to the type registry, pairing each registered string with a
 * member pointer so that fields and methods can be reached by name. Whoever looks a member up
 * depends on the string, so renaming the C++ member is harmless only while its string stays.
 */
#include "game/frame/masking/register.h"

#include "engine/core/field_codecs.h"
#include "game/frame/masking/inspector_material_modifier.h"
#include "game/frame/masking/masking.h"

namespace Alpha_Mask::Scripts {

void RegisterMaskingTypes(engine::TypeRegistry& types) {
  // These are the plain data members, so writing through them goes round setters such as
  // SetMainTexTiling, which schedule the full pass.
  types.Add<Masking>("Masking")
      .Field("mainTex", &Masking::mainTex)
      .Field("mainTexTiling", &Masking::mainTexTiling)
      .Field("mainTexOffset", &Masking::mainTexOffset)
      .Field("isMaskingEnabled", &Masking::isMaskingEnabled)
      .Method("ScheduleFullMaskRefresh", &Masking::ScheduleFullMaskRefresh)
      .Method("Initialization", &Masking::Initialization);
  types.Add<InspectorMaterialModifier>("InspectorMaterialModifier")
      .Field("_maskMatrix", &InspectorMaterialModifier::_maskMatrix)
      .Field("_tilingAndOffset", &InspectorMaterialModifier::_tilingAndOffset)
      .Field("_alphaTexture", &InspectorMaterialModifier::_alphaTexture)
      .Field("_maskingEnabled", &InspectorMaterialModifier::_maskingEnabled)
      .Field("_modifiedMaterial", &InspectorMaterialModifier::_modifiedMaterial)
      .Field("_lastBaseMaterial", &InspectorMaterialModifier::_lastBaseMaterial)
      .Field("_instanceID", &InspectorMaterialModifier::_instanceID);
}

}  // namespace Alpha_Mask::Scripts
