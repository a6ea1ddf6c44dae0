// SpriteRenderer: draws a sprite at its object, tinted by a colour.
//
// Simple mode draws the sprite's rect around its pivot at pixelsPerUnit; Sliced
// mode draws it at `size` (units) keeping the border edges unstretched (nine
// pieces, the corners shrinking together when the size is smaller than the
// borders); Tiled draws as Sliced. flipX / flipY mirror the picture about the
// pivot. A missing sprite draws nothing. Changes show in the next frame drawn.
#pragma once

#include <memory>

#include "engine/core/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s) { size_ = s; }

  // The drawn rectangle in the object's local units (empty without a sprite).
  Rect localRect() const;
  void AppendDraws(const RenderView& view, DrawList& out) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{1, 1};
};

}  // namespace engine

QV_ENUM_NAMES(engine::SpriteDrawMode, {"Simple", engine::SpriteDrawMode::Simple},
              {"Sliced", engine::SpriteDrawMode::Sliced}, {"Tiled", engine::SpriteDrawMode::Tiled});
