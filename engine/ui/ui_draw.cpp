/*
 * Turns UI geometry into draw list commands. GlyphMeshes groups a text's glyphs by atlas page,
 * because a command carries one texture, and EmitMesh projects a mesh from its object's plane to
 * pixels. EmitMesh changes the list's state for its own commands and restores it at the end, so a
 * new early exit must not skip that.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <map>

#include "engine/render/material_effects.h"

namespace engine::ui {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void EmitMesh(const RenderView& view, DrawList& out, const UiMesh& m, const MeshDraw& d) {
  if (d.multiply.a <= 0.0f || !d.localToWorld) return;
  const Homography plane = view.PlaneToPixels(*d.localToWorld);
  const float tw = d.texture ? static_cast<float>(d.texture->width()) : 1.0f;
  const float th = d.texture ? static_cast<float>(d.texture->height()) : 1.0f;
  const DrawState saved = out.state;
  if (d.material) ResolveMaterialState(d.material, nullptr, view, *d.localToWorld, out.state);
  if (d.hasClip) {
    // Intersects with a clip already in force, so a mesh can narrow the drawing area but not widen
    // it.
    out.state.clip = out.state.hasClip ? out.state.clip.Intersect(d.clip) : d.clip;
    out.state.hasClip = true;
  }
  for (const UiQuad& q : m.quads) {
    if (q.position.width <= 0 || q.position.height <= 0) continue;
    const Color c = q.color * d.multiply;
    if (!d.texture) {
      out.AddQuad(nullptr, q.position, plane, c);
      continue;
    }
    const Rect source{q.uv.x * tw, q.uv.y * th, q.uv.width * tw, q.uv.height * th};
    // The draw list gets the source in texels and a map from there to pixels, by way of the local
    // rectangle. With a 64 x 64 texture, a uv of {0.25, 0, 0.5, 1} becomes the source {16, 0, 32,
    // 64}.
    out.AddQuad(d.texture, source, plane * Homography::RectToRect(source, q.position), c);
  }
  if (!m.indices.empty()) {
    std::vector<DrawVertex> verts;
    verts.reserve(m.vertices.size());
    for (const UiVertex& v : m.vertices) {
      const Color c = v.color * d.multiply;
      // Vertices are projected here, as AddMesh receives no transform.
      verts.push_back({plane.Apply(v.position), {v.uv.x * tw, v.uv.y * th}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}});
    }
    out.AddMesh(d.texture, verts, m.indices);
  }
  out.state = saved;
}

std::vector<std::pair<int, UiMesh>> GlyphMeshes(const text::TextLayout& layout, int atlasPageSize, Color color) {
  std::map<int, UiMesh> byPage;
  const float pw = static_cast<float>(std::max(1, atlasPageSize));
  for (const text::PlacedGlyph& g : layout.glyphs) {
    // A tagged glyph of alpha 0.5 in a text faded to 0.5 ends at 0.25.
    const Color c = g.color == Color::White() ? color : Color(g.color.r, g.color.g, g.color.b, g.color.a * color.a);
    byPage[g.source.page].AddQuad(g.rect, {g.source.x / pw, g.source.y / pw, g.source.width / pw, g.source.height / pw}, c);
  }
  return {byPage.begin(), byPage.end()};
}

}  // namespace engine::ui
