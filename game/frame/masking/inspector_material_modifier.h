// InspectorMaterialModifier: gives a UI graphic on its object the four mask values
// of the alpha masking, through the UI's material-modifier hook
// (engine/ui/material_modifier.h).
//
// The graphic draws with a copy of its material that this component owns, named
// after the base material plus " modified": made the first time, refreshed from
// the base whenever the graphic hands a different base, and given "_WorldToMask",
// "_AlphaTex", "_AlphaTex_ST" and "_Enabled" on every draw. The stored fields are
// registered, so a copy made by Instantiate starts with the original's values: its
// Awake sees an instance id other than its own in `_instanceID` and forgets the
// material it was handed (the original's, or one named by scene data), so each
// component writes only into a copy of its own. The copy is released when the
// component is destroyed. Main thread (the Render phase calls the hook).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/material_modifier.h"

namespace Alpha_Mask::Scripts {

class InspectorMaterialModifier : public engine::Component, public engine::ui::IMaterialModifier {
 public:
  InspectorMaterialModifier() = default;
  InspectorMaterialModifier(const engine::Matrix4x4& maskMatrix, engine::Vector4 tilingAndOffset,
                            std::shared_ptr<engine::Texture2D> alphaTexture);

  // Stored fields, in the order the content writes them.
  engine::Matrix4x4 _maskMatrix;
  engine::Vector4 _tilingAndOffset{1, 1, 0, 0};  // tiling x, y; offset x, y
  std::shared_ptr<engine::Texture2D> _alphaTexture;
  bool _maskingEnabled = true;
  std::shared_ptr<engine::Material> _modifiedMaterial;
  std::shared_ptr<engine::Material> _lastBaseMaterial;
  int _instanceID = 0;

  // The copy of `baseMaterial` with the mask values set; a null base is returned as it is.
  std::shared_ptr<engine::Material> GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) override;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Alpha_Mask::Scripts
