/*
 * Appends shapes to a mesh, keeping axis-aligned quads apart from indexed triangles, whose indices
 * are offset by the vertices already present.
 */
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

void UiMesh::AddQuad(const Rect& pos, const Rect& uv, Color color) { quads.push_back({pos, uv, color}); }

void UiMesh::AddQuad(const Vector2 p[4], const Vector2 uv[4], Color color) {
  const auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], color});
  // Two triangles share the diagonal from corner 0 to corner 2. A second quad starts at base 4 and
  // gives 4 5 6, 6 7 4.
  for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
}

}  // namespace engine::ui
