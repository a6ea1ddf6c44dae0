// SpriteMask: an area, the sprite's pixels whose alpha is above the cut-off,
// inside (or outside) of which renderers with a mask interaction are drawn.
//
// The mask itself draws nothing. Without a custom range it acts on every renderer
// with a mask interaction in its scope (its sorting group, or the whole camera when
// it is in none); with one, only on those whose sorting position lies after the
// back bound (layer, order) and at or before the front bound. Several masks acting
// on one renderer unite. Changes show in the next frame drawn.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteMask : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  float alphaCutoff() const { return alphaCutoff_; }
  void SetAlphaCutoff(float c) { alphaCutoff_ = c; }

  bool isCustomRangeActive() const { return customRange_; }
  void SetIsCustomRangeActive(bool on) { customRange_ = on; }
  int frontSortingLayerID() const { return frontLayer_; }
  void SetFrontSortingLayerID(int id) { frontLayer_ = id; }
  int frontSortingOrder() const { return frontOrder_; }
  void SetFrontSortingOrder(int o) { frontOrder_ = o; }
  int backSortingLayerID() const { return backLayer_; }
  void SetBackSortingLayerID(int id) { backLayer_ = id; }
  int backSortingOrder() const { return backOrder_; }
  void SetBackSortingOrder(int o) { backOrder_ = o; }

  // The mask's shape for a camera; false when it has no sprite or is behind the camera.
  bool BuildShape(const RenderView& view, MaskShape& out) const;
  void AppendDraws(const RenderView&, DrawList&) override {}

 private:
  std::shared_ptr<Sprite> sprite_;
  float alphaCutoff_ = 0.2f;
  bool customRange_ = false;
  int frontLayer_ = 0, frontOrder_ = 0;
  int backLayer_ = 0, backOrder_ = 0;
};

}  // namespace engine
