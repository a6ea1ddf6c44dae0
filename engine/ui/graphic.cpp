#include "engine/ui/graphic.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material_effects.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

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
  tint_ = {target.r, target.g, target.b, useAlpha ? target.a : tint_.a};
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

bool Graphic::Raycast(Vector2 p) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->rect().Contains(p);
}

const UiMesh& Graphic::mesh() {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  if (dirty_ || !(r == meshRect_)) {
    mesh_.Clear();
    PopulateMesh(mesh_);
    meshRect_ = r;
    dirty_ = false;
  }
  return mesh_;
}

void Graphic::Draw(UiDrawContext& ctx) {
  const UiMesh& m = mesh();
  if (!m.empty()) Emit(ctx, m, mainTexture(), color_);
}

void Graphic::Emit(UiDrawContext& ctx, const UiMesh& m, const std::shared_ptr<const Texture>& texture, Color multiply) {
  const Matrix4x4 toWorld = transform()->localToWorldMatrix();
  const Homography plane = ctx.view.PlaneToPixels(toWorld);
  const Color k = multiply * tint_ * Color(1, 1, 1, ctx.alpha);
  if (k.a <= 0.0f) return;
  const float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
  const float th = texture ? static_cast<float>(texture->height()) : 1.0f;
  // The graphic's own material and the masks above it hold for its commands only.
  const DrawState saved = ctx.out.state;
  if (material) ResolveMaterialState(material.get(), nullptr, ctx.view, toWorld, ctx.out.state);
  if (ctx.hasClip) {
    ctx.out.state.clip = ctx.out.state.hasClip ? ctx.out.state.clip.Intersect(ctx.clip) : ctx.clip;
    ctx.out.state.hasClip = true;
  }
  for (const UiQuad& q : m.quads) {
    if (q.position.width <= 0 || q.position.height <= 0) continue;
    const Color c = q.color * k;
    if (!texture) {
      ctx.out.AddQuad(nullptr, q.position, plane, c);
      continue;
    }
    const Rect source{q.uv.x * tw, q.uv.y * th, q.uv.width * tw, q.uv.height * th};
    ctx.out.AddQuad(texture, source, plane * Homography::RectToRect(source, q.position), c);
  }
  if (!m.indices.empty()) {
    std::vector<DrawVertex> verts;
    verts.reserve(m.vertices.size());
    for (const UiVertex& v : m.vertices) {
      const Color c = v.color * k;
      verts.push_back({plane.Apply(v.position), {v.uv.x * tw, v.uv.y * th}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}});
    }
    ctx.out.AddMesh(texture, verts, m.indices);
  }
  ctx.out.state = saved;
}

}  // namespace engine::ui
