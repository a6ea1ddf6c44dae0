// Drawing helpers shared by canvas graphics and world-space texts: a UiMesh on
// an object's plane into a draw list, and glyph meshes of a text layout.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_view.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

struct MeshDraw {
  const Matrix4x4* localToWorld = nullptr;
  std::shared_ptr<const Texture> texture;  // null: plain colour
  Color multiply = Color::White();
  const Material* material = nullptr;      // its effect holds for these commands only
  bool hasClip = false;
  ClipRect clip;
};

// Axis-aligned quads become textured rectangles, triangles one mesh command.
void EmitMesh(const RenderView& view, DrawList& out, const UiMesh& mesh, const MeshDraw& draw);

// One mesh per atlas page of a layout's glyphs. Glyphs laid out in white take
// `color`; coloured ones keep their colour with its alpha times color's alpha.
std::vector<std::pair<int, UiMesh>> GlyphMeshes(const text::TextLayout& layout, int atlasPageSize, Color color);

}  // namespace engine::ui
