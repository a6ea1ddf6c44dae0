#include "game/frame/masking/inspector_material_modifier.h"

namespace Alpha_Mask::Scripts {

namespace {

const int kWorldToMask = engine::Shader::PropertyToID("_WorldToMask");
const int kAlphaTex = engine::Shader::PropertyToID("_AlphaTex");
const int kAlphaTexSt = engine::Shader::PropertyToID("_AlphaTex_ST");
const int kEnabled = engine::Shader::PropertyToID("_Enabled");

}  // namespace

InspectorMaterialModifier::InspectorMaterialModifier(const engine::Matrix4x4& maskMatrix, engine::Vector4 tilingAndOffset,
                                                     std::shared_ptr<engine::Texture2D> alphaTexture)
    : _maskMatrix(maskMatrix), _tilingAndOffset(tilingAndOffset), _alphaTexture(std::move(alphaTexture)) {}

std::shared_ptr<engine::Material> InspectorMaterialModifier::GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) {
  if (!baseMaterial) return baseMaterial;
  // A missing copy is made even when the base is the one last seen (a copied
  // component forgets the shared copy but keeps the base it was made from).
  if (!_modifiedMaterial) {
    _modifiedMaterial = std::make_shared<engine::Material>(*baseMaterial);
    _modifiedMaterial->SetName(baseMaterial->name() + " modified");
  } else if (baseMaterial != _lastBaseMaterial) {
    _modifiedMaterial->CopyPropertiesFromMaterial(*baseMaterial);
  }
  _lastBaseMaterial = baseMaterial;
  engine::MaterialPropertyBlock& props = _modifiedMaterial->properties();
  props.SetMatrix(kWorldToMask, _maskMatrix);
  props.SetTexture(kAlphaTex, _alphaTexture);
  props.SetVector(kAlphaTexSt, _tilingAndOffset);
  props.SetFloat(kEnabled, _maskingEnabled ? 1.0f : 0.0f);
  return _modifiedMaterial;
}

void InspectorMaterialModifier::Awake() {
  const int id = GetInstanceID();
  if (_instanceID == id) return;
  // Another id means the stored fields came from elsewhere (the component this one
  // was copied from, or scene data): a material held now was not made here, and
  // writing the mask values into it would change the original's, so it is dropped.
  _instanceID = id;
  _modifiedMaterial.reset();
}

void InspectorMaterialModifier::OnDestroy() { _modifiedMaterial.reset(); }

}  // namespace Alpha_Mask::Scripts
