// PaintTexture: a paint test on a mesh. At creation it puts a render target of
// `resolution` x `resolution` under the mesh renderer's material (starting from the
// material's main texture, or blank), and while the primary pointer button is held
// it stamps the brush where the pointer's world point hits a 2D collider, at
// uv = that point x `resolution` (pixels of the target, y up).
//
// DrawTexture(uv) draws the brush into the target as a square of side
// `brushSize` x `resolution` centred on uv (corner (uv.x - s / 2, height - uv.y -
// s / 2) under the target's pixel projection, y down); no render target is active
// afterwards. Without `brushTexture` the brush is opaque red. Main thread.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

class PaintTexture : public engine::Component {
 public:
  // Side of the render target in pixels (1..4096; another value is logged and 512 used).
  int resolution = 512;
  // The brush's side as a share of `resolution`.
  float brushSize = 0.1f;
  std::shared_ptr<engine::Texture2D> brushTexture;
  std::shared_ptr<engine::Texture2D> mainTex;
  engine::Ref<engine::MeshRenderer> mr;
  std::shared_ptr<engine::RenderTexture> rt;

  void DrawTexture(engine::Vector2 uv);

  void Awake() override;
  void Update() override;
};
