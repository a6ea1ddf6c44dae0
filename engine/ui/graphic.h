// Graphic: the base of everything a canvas draws (Image, RawImage, Text) and the
// target of UI raycasts.
//
// A graphic builds a mesh in its rectangle's local space (PopulateMesh), kept
// until its vertices are marked dirty or its rectangle changes size, and draws it
// with its main texture. The drawn colour is `color` times the tint that
// selectables set (CrossFadeColor) times the alpha of canvas groups above it.
// `raycastTarget` decides whether the event system can hit it; a transparent
// graphic with it on still catches the pointer (a touch blocker). `material`
// is the effect hook: its properties choose a rasterizer effect (see
// engine/render/material.h) for this graphic only; material modifiers on the
// object (engine/ui/material_modifier.h) may replace it for drawing. A graphic draws only under a
// canvas. Drawn in the Render phase; changing fields from any hook is safe.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_view.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

class Canvas;
class RectTransform;

struct UiDrawContext {
  const RenderView& view;
  DrawList& out;
  float alpha = 1.0f;  // canvas groups
  bool hasClip = false;
  ClipRect clip;
};

class Graphic : public engine::Component {
 public:
  bool raycastTarget = true;
  std::shared_ptr<Material> material;

  Color color() const { return color_; }
  void SetColor(Color c);
  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this object; null outside a canvas.
  Canvas* canvas() const;

  // The tint a selectable's transition sets, and an alpha factor (toggle marks).
  void CrossFadeColor(Color target, float duration = 0.0f, bool ignoreTimeScale = true, bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration = 0.0f, bool ignoreTimeScale = true);
  Color tint() const { return tint_; }

  // The material drawn with: `material` passed through the object's enabled
  // material modifiers (starting from defaultMaterial() when `material` is null);
  // `material` itself when the object has none.
  std::shared_ptr<Material> materialForRendering() const;
  // The shared base material of graphics that set none ("Default UI Material").
  static std::shared_ptr<Material> defaultMaterial();

  void SetVerticesDirty();
  void SetAllDirty() { SetVerticesDirty(); }
  virtual void SetNativeSize() {}
  // Whether a point in local space hits this graphic (inside its rectangle).
  virtual bool Raycast(Vector2 localPoint) const;

  // Canvas drawing.
  virtual void Draw(UiDrawContext& ctx);
  const UiMesh& mesh();

 protected:
  virtual void PopulateMesh(UiMesh& mesh) = 0;
  // Null draws plain colour.
  virtual std::shared_ptr<const Texture> mainTexture() const { return nullptr; }
  // Appends `mesh` (local space, uv 0..1 of `texture`) with this graphic's colours and clip.
  void Emit(UiDrawContext& ctx, const UiMesh& mesh, const std::shared_ptr<const Texture>& texture, Color multiply);
  Color color_ = Color::White();

 private:
  UiMesh mesh_;
  Rect meshRect_{};
  bool dirty_ = true;
  Color tint_ = Color::White();
};

}  // namespace engine::ui
