// UiMesh: the geometry a UI graphic produces for drawing, in its rectangle's
// local space: vertices (position, texture coordinate 0..1 with the origin at
// the texture's bottom-left, colour) and triangles. Quads are two triangles in
// the order bottom-left, top-left, top-right, bottom-right. Plain data; the UI
// renderer turns it into draw commands.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() { vertices.clear(); indices.clear(); }
  bool empty() const { return indices.empty(); }
  // An axis-aligned quad from `pos` with texture rectangle `uv` (both as Rects).
  void AddQuad(const Rect& pos, const Rect& uv, Color color);
  // A quad of four arbitrary corners (bl, tl, tr, br) with their texture points.
  void AddQuad(const Vector2 p[4], const Vector2 uv[4], Color color);
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

}  // namespace engine::ui
