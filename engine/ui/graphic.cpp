/*
 * Keeps a graphic's cached mesh and sends it to the draw list. Draw asks mesh() for the geometry,
 * which is rebuilt through PopulateMesh when stale, and Emit adds colour, transform, material and
 * clip. Tint, group alpha and material are read at emit time, so changing them needs no rebuild.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/material_modifier.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
  dirty_ = true;
  UiSystem::MarkLayoutChanged();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
  // With useAlpha off the current tint alpha stays, so an earlier CrossFadeAlpha survives.
  tint_ = {target.r, target.g, target.b, useAlpha ? target.a : tint_.a};
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

bool Graphic::Raycast(Vector2 p) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->rect().Contains(p);
}

std::shared_ptr<Material> Graphic::defaultMaterial() {
  static const std::shared_ptr<Material> kDefault = [] {
    auto m = std::make_shared<Material>("UI/Default");
    m->SetName("Default UI Material");
    return m;
  }();
  return kDefault;
}

std::shared_ptr<Material> Graphic::materialForRendering() const {
  std::shared_ptr<Material> current = material;
  bool modified = false;
  for (const auto& c : gameObject()->components()) {
    auto* modifier = dynamic_cast<IMaterialModifier*>(c.get());
    if (!modifier || !c->IsAlive() || !c->enabled()) continue;
    // The default is filled in only once a modifier is found. A later modifier gets the result of
    // the one before, so component order matters.
    if (!modified && !current) current = defaultMaterial();
    current = modifier->GetModifiedMaterial(current);
    modified = true;
  }
  return current;
}

const UiMesh& Graphic::mesh() {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  if (dirty_ || !(r == meshRect_)) {
    mesh_.Clear();
    PopulateMesh(mesh_);
    meshRect_ = r;
    // Cleared after PopulateMesh, so marking the vertices dirty from inside an override does not
    // cause another rebuild.
    dirty_ = false;
  }
  return mesh_;
}

void Graphic::Draw(UiDrawContext& ctx) {
  const UiMesh& m = mesh();
  if (!m.empty()) Emit(ctx, m, mainTexture(), color_);
}

void Graphic::Emit(UiDrawContext& ctx, const UiMesh& m, const std::shared_ptr<const Texture>& texture, Color multiply) {
  // Alphas multiply too: colour 0.5, tint 0.5 and group 0.8 give 0.2.
  const Color color = multiply * tint_ * Color(1, 1, 1, ctx.alpha);
  // Every vertex is multiplied by this colour: at alpha 0 nothing would show (idle
  // overlays and touch blockers), so nothing is sent to the rasterizer.
  if (color.a <= 0.0f) return;
  const Matrix4x4 toWorld = transform()->localToWorldMatrix();
  // Held in a local because EmitMesh gets a raw pointer, and a modifier may return a material that
  // nothing else owns.
  const std::shared_ptr<Material> drawn = materialForRendering();
  EmitMesh(ctx.view, ctx.out, m, {&toWorld, texture, color, drawn.get(), ctx.hasClip, ctx.clip});
}

}  // namespace engine::ui
