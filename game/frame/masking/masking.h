// Masking: cuts the sprites under its parent by the alpha of a mask texture.
//
// The mask is a quad object placed as a child of the object whose sprites it
// masks. Each LateUpdate it first refreshes its own quad's property block
// ("_MainTex", "_MainTex_ST"), then works out the matrix from world positions into
// mask space (the mask object's local space divided by its size: its UI rectangle
// when it has one, else 1 x 1) and, when that matrix moved or a property changed,
// feeds every sprite renderer under the parent whose shared material carries the
// tag "ToMasked" = "true" (any case): "_AlphaTex", "_Enabled", "_IsThisText",
// "_AlphaTex_ST" and "_WorldToMask" go into the sprite's property block, its other
// block values kept. Sprites on the parent itself or on the mask's own object are
// never fed; inactive ones are. A sprite added under the parent after a full pass
// is fed at the next one only (ScheduleFullMaskRefresh asks for one).
//
// The rasterizer's alpha-mask effect (engine/render/material.h) reads these
// values: mask uv = mask-space xy + 0.5, tiled and offset; the quad's uvs span the
// same 0..1, so "_MainTex_ST" shows the mask as the sprites see it.
//
// Needs a MeshRenderer on its object (the quad, a visual reference only): Awake
// adds one when missing, Start switches it off. One property block is reused for
// every sprite, so a pass allocates no block per sprite. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace Alpha_Mask::Scripts {

class Masking : public engine::Component {
 public:
  // The mask texture: its alpha decides where the sprites show.
  std::shared_ptr<engine::Texture2D> mainTex;
  engine::Vector2 mainTexTiling{1, 1};
  engine::Vector2 mainTexOffset{0, 0};
  bool isMaskingEnabled = true;
  // The world-to-mask matrix of the last pass.
  engine::Matrix4x4 PreWorldToMask = engine::Matrix4x4::Identity();

  // Setting a different value schedules a full refresh.
  bool IsMaskingEnabled() const { return isMaskingEnabled; }
  void SetIsMaskingEnabled(bool value);
  std::shared_ptr<engine::Texture2D> MainTex() const { return mainTex; }
  void SetMainTex(std::shared_ptr<engine::Texture2D> value);
  // A value less than 1e-5 away from the current one (squared distance below
  // 1e-10) is ignored; any other is stored and schedules a full refresh.
  engine::Vector2 MainTexTiling() const { return mainTexTiling; }
  void SetMainTexTiling(engine::Vector2 value);
  engine::Vector2 MainTexOffset() const { return mainTexOffset; }
  void SetMainTexOffset(engine::Vector2 value);
  // Whether the quad's renderer is enabled (the quad shown as a reference).
  bool DisplayMaskReference();
  void SetDisplayMaskReference(bool value);

  // The next pass feeds every masked sprite even when the mask has not moved.
  void ScheduleFullMaskRefresh() { _fullMaskRefresh = true; }
  // Set-up of the quad: the mask material when it has none (and the quad off),
  // and a full refresh. Not called by the frame's own flow.
  void Initialization();
  // The quad mesh over `rect`; each array is written only when it differs.
  static void GetMaskQuad(engine::Mesh& mesh, engine::Rect rect);

  // True when both arrays have the same length and equal elements in order.
  static bool BasicArrayCompare(const std::vector<int>& one, const std::vector<int>& two);
  static bool BasicArrayCompare(const std::vector<engine::Vector2>& one, const std::vector<engine::Vector2>& two);
  static bool BasicArrayCompare(const std::vector<engine::Vector3>& one, const std::vector<engine::Vector3>& two);
  template <class T>
  static bool BasicArrayCompare(const std::vector<T>& one, const std::vector<T>& two) {
    return one == two;
  }

  // The resource path the mask material is read from: MASK_RESOURCE_ADDRESS
  // without its leading "../".
  static std::string MaskResourcePath();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  engine::MeshRenderer* QuadRenderer();
  std::shared_ptr<engine::Material> MaskMaterial();
  void RefreshQuad();
  void MaskPass();
  void FeedSprites(engine::GameObject* parent, const engine::Matrix4x4& worldToMask);

  std::shared_ptr<engine::Material> _maskMaterial;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  bool _fullMaskRefresh = true;
  std::unique_ptr<engine::MaterialPropertyBlock> _maskBackGroundPropertyBlock;
  std::unique_ptr<engine::MaterialPropertyBlock> _maskPropertyBlock;
};

}  // namespace Alpha_Mask::Scripts
