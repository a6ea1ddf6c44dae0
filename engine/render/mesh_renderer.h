// Mesh and MeshRenderer: textured triangles in an object's local space.
//
// A Mesh holds vertices (local units), uvs (0..1 of the texture), optional
// per-vertex colours and triangle indices; the skeleton and particle parts fill
// one each frame, the alpha masking builds a quad. MeshRenderer draws its mesh
// with the texture "_MainTex" of its property block or material (white when
// none), tinted by the material's "_Color". Triangles are interpolated affinely on
// screen (exact for the orthographic cameras the game uses). Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class Mesh : public Asset {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color32> colors;    // empty: white
  std::vector<Vector3> normals;   // kept for callers; not drawn
  std::vector<int> triangles;

  void Clear() { vertices.clear(); uv.clear(); colors.clear(); normals.clear(); triangles.clear(); }
  // Rectangle of the local vertices (empty mesh: zero rect).
  Rect localBounds() const;
};

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  // The texture drawn: the block's "_MainTex", else the material's, else white.
  std::shared_ptr<Texture> texture() const;

  void AppendDraws(const RenderView& view, DrawList& out) override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

// Appends `mesh` placed by `localToWorld` as one mesh command (shared by the
// renderers that draw meshes).
void AppendMeshDraw(const RenderView& view, const Matrix4x4& localToWorld, const Mesh& mesh,
                    std::shared_ptr<const Texture> texture, Color tint, DrawList& out);

}  // namespace engine
