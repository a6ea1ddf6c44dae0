/*
 * Projects meshes to target pixels on the CPU and queues each as one draw command. MeshRenderer
 * supplies the texture, tint and transform; AppendMeshDraw does the projection, scales UVs to
 * texels and filters the triangles. Nothing is queued when a vertex cannot be projected or no
 * valid triangle remains.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

Rect Mesh::localBounds() const {
  if (vertices.empty()) return {};
  // Seeded from a real vertex, so a mesh away from the origin does not get a box stretched to
  // include it. z is ignored.
  float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
  for (const Vector3& v : vertices) {
    x0 = std::min(x0, v.x); y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x); y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<Texture> MeshRenderer::texture() const {
  // A "_MainTex" entry that holds null falls through to the material instead of ending the search.
  if (propertyBlock().HasTexture("_MainTex"))
    if (auto t = propertyBlock().GetTexture("_MainTex")) return t;
  if (auto m = sharedMaterial())
    if (auto t = m->mainTexture()) return t;
  return Texture2D::whiteTexture();
}

void MeshRenderer::AppendDraws(const RenderView& view, DrawList& out) {
  if (!mesh_ || mesh_->vertices.empty() || mesh_->triangles.size() < 3) return;
  Color tint = sharedMaterial() ? sharedMaterial()->color() : Color::White();
  AppendMeshDraw(view, transform()->localToWorldMatrix(), *mesh_, texture(), tint, out);
}

void AppendMeshDraw(const RenderView& view, const Matrix4x4& localToWorld, const Mesh& mesh,
                    std::shared_ptr<const Texture> texture, Color tint, DrawList& out) {
  const size_t n = mesh.vertices.size();
  const float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
  const float th = texture ? static_cast<float>(texture->height()) : 1.0f;
  Matrix4x4 m = view.worldToPixels * localToWorld;
  // Scratch buffers kept per thread to reuse their capacity; each call overwrites their contents.
  thread_local std::vector<DrawVertex> verts;
  thread_local std::vector<uint32_t> tris;
  verts.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& v = mesh.vertices[i];
    Vector4 p = m * Vector4{v.x, v.y, v.z, 1.0f};
    // There is no clipping, so a single vertex at or behind the eye drops the whole mesh rather
    // than dividing by a w near zero.
    if (p.w <= 1e-6f) return;  // part of the mesh is behind the camera
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    verts[i].position = {p.x / p.w, p.y / p.w};
    verts[i].uv = {uv.x * tw, uv.y * th};
    verts[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color32{255, 255, 255, 255};
  }
  tris.clear();
  // Leftover indices are ignored: seven indices give two triangles.
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    // A bad index drops only its own triangle; the rest of the mesh still draws.
    if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n || static_cast<size_t>(c) >= n) continue;
    tris.insert(tris.end(), {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
  }
  if (tris.empty()) return;
  out.AddMesh(std::move(texture), verts, tris, tint);
}

}  // namespace engine
