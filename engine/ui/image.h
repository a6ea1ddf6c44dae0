// Image: a sprite drawn over its rectangle, tinted by its colour.
//
// Types: Simple (stretched, or fitted to the sprite's aspect with
// preserveAspect), Sliced (the sprite's borders keep their size), Tiled (the
// sprite repeated at its own size) and Filled (a horizontal, vertical or radial
// share of the picture given by fillAmount, from fillOrigin, clockwise or not).
// Without a sprite it draws its colour. SetNativeSize sizes the rectangle to the
// sprite in canvas units (sprite pixels over the sprite's pixels per unit, times
// the canvas's reference pixels per unit). As a layout element it asks for that
// size.
#pragma once

#include <memory>

#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  std::shared_ptr<Sprite> sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; SetVerticesDirty(); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; SetVerticesDirty(); }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool v) { fillCenter_ = v; SetVerticesDirty(); }
  FillMethod fillMethod() const { return fill_.method; }
  void SetFillMethod(FillMethod m) { fill_.method = m; SetVerticesDirty(); }
  float fillAmount() const { return fill_.amount; }
  void SetFillAmount(float a);
  bool fillClockwise() const { return fill_.clockwise; }
  void SetFillClockwise(bool v) { fill_.clockwise = v; SetVerticesDirty(); }
  int fillOrigin() const { return fill_.origin; }
  void SetFillOrigin(int o) { fill_.origin = o; SetVerticesDirty(); }
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void SetPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m > 0.01f ? m : 0.01f; SetVerticesDirty(); }

  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  void SetNativeSize() override;

  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;
  std::shared_ptr<const Texture> mainTexture() const override;

 private:
  SpriteGeometry Geometry() const;
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillSettings fill_{};
  float ppuMultiplier_ = 1.0f;
};

}  // namespace engine::ui

QV_ENUM_NAMES(engine::ui::Image::Type, {"Simple", engine::ui::Image::Type::Simple}, {"Sliced", engine::ui::Image::Type::Sliced},
              {"Tiled", engine::ui::Image::Type::Tiled}, {"Filled", engine::ui::Image::Type::Filled});
QV_ENUM_NAMES(engine::ui::FillMethod, {"Horizontal", engine::ui::FillMethod::Horizontal},
              {"Vertical", engine::ui::FillMethod::Vertical}, {"Radial90", engine::ui::FillMethod::Radial90},
              {"Radial180", engine::ui::FillMethod::Radial180}, {"Radial360", engine::ui::FillMethod::Radial360});
