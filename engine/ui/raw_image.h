// RawImage: a texture (any: a downloaded picture, a render texture) drawn over
// its rectangle through `uvRect` (0..1 of the texture), tinted by its colour.
// SetNativeSize sizes the rectangle to the texture's pixels times the uv span.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); SetVerticesDirty(); }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; SetVerticesDirty(); }
  void SetNativeSize() override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;
  std::shared_ptr<const Texture> mainTexture() const override { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
