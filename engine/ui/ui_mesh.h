// UiMesh: the geometry a UI graphic produces for drawing, in its rectangle's
// local space, with texture coordinates 0..1 from the texture's bottom-left:
// axis-aligned quads (each drawn as one textured rectangle, sampled inside its
// own texture rectangle, so the pieces of a sliced image do not bleed into each
// other) and free triangles (radial fills). Plain data; Graphic::Emit turns it
// into draw commands.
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

struct UiQuad {
  Rect position;
  Rect uv;
  Color color;
};

struct UiMesh {
  std::vector<UiQuad> quads;
  std::vector<UiVertex> vertices;  // free triangles
  std::vector<uint32_t> indices;

  void Clear() { quads.clear(); vertices.clear(); indices.clear(); }
  bool empty() const { return quads.empty() && indices.empty(); }
  // An axis-aligned quad from `pos` with texture rectangle `uv` (both as Rects).
  void AddQuad(const Rect& pos, const Rect& uv, Color color);
  // A quad of four arbitrary corners (bl, tl, tr, br) with their texture points.
  void AddQuad(const Vector2 p[4], const Vector2 uv[4], Color color);
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

}  // namespace engine::ui
