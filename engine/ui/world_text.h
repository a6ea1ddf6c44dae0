// WorldText: a rich text drawn in the world by cameras, sorted with sprites by
// its sorting layer and order (a label on a sprite layer).
//
// The text is laid out in a box of `size` world units around the object
// (placed by `pivot`, 0..1 of the box), with fontSize in world units and glyphs
// rasterised at `pixelsPerUnit` raster pixels a unit (100 matches the game's
// sprites). Rich-text tags, alignment, wrapping and links as for the UI Text;
// FindIntersectingLink takes a screen point and the camera that sees it.
// Drawn in the Render phase; the layout is redone only when something changed.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

class WorldText : public engine::Renderer {
 public:
  std::string text;
  std::shared_ptr<text::Font> font;
  float fontSize = 0.36f;
  Color color = Color::White();
  text::TextAnchor alignment = text::TextAnchor::MiddleCenter;
  float lineSpacing = 1.0f;
  bool richText = true;
  bool wrap = true;
  Vector2 size{4.0f, 1.0f};
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  // The box in the object's local plane.
  Rect box() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
  const text::TextLayout& layout();
  int FindIntersectingLink(Vector2 screenPosition, const Camera* camera);
  std::string GetLinkID(int index);

  void AppendDraws(const RenderView& view, DrawList& out) override;

 private:
  text::TextSettings Settings();
  text::TextLayout layout_;
  std::string laidText_;
  text::TextSettings laidSettings_;
  Rect laidBox_{};
  bool laid_ = false;
};

}  // namespace engine::ui
