/*
 * Turns the live particles of the system on the same object into textured quads for one view. The
 * picture is chosen once per call; each visible particle is then placed in the world, and the view
 * makes from that place the homography that goes to the draw list with the tint.
 */
#include "engine/particles/particle_system_renderer.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"

namespace engine {

void ParticleSystemRenderer::AppendDraws(const RenderView& view, DrawList& out) {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->particles().empty()) return;
  std::shared_ptr<const Texture> texture;
  Rect source;
  if (sprite) {
    texture = sprite->texture();
    source = sprite->rect();
  } else if (auto m = sharedMaterial(); m && m->mainTexture()) {
    texture = m->mainTexture();
    source = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  } else {
    texture = Texture2D::whiteTexture();
    source = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  const Matrix4x4 toWorld = ps->SimulationToWorld();
  const Vector2 scale = ps->SizeScale();
  for (const Particle& p : ps->particles()) {
    Color tint = ps->CurrentColor(p);
    float size = ps->CurrentSize(p);
    if (tint.a <= 0.0f || size <= 0.0f) continue;
    Vector3 at = toWorld.MultiplyPoint3x4(p.position);
    // Only the position goes through toWorld; the quad turns by the particle's own rotation, so
    // turning the system moves particles without tilting them.
    Matrix4x4 place = Matrix4x4::TRS(at, Quaternion::Euler(0, 0, p.rotation), {size * scale.x, size * scale.y, 1});
    Homography h;
    if (!view.QuadTransform(place, {-0.5f, -0.5f, 1, 1}, source, false, false, h)) continue;
    out.AddQuad(texture, source, h, tint);
  }
}

}  // namespace engine
