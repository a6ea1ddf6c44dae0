/*
 * Pushes particles out of solid 2D colliders and changes their velocity and age, working in world
 * space and converting the results back to simulation space. A first pass finds world positions,
 * radii and one box around them; that box narrows the world's colliders to candidates, which a
 * second pass tests against each particle. Particles worn out by lifetime loss are erased last,
 * because the position and radius arrays are matched to particles by index.
 */
#include "engine/particles/particle_collisions.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {
namespace {

struct Candidate {
  Collider2D* collider;
  Shape2D shape;
  Aabb2D box;
};

// The solid colliders the particles may reach this step.
std::vector<Candidate> Candidates(const PhysicsWorld2D& world, const ParticleSystem& ps, const Aabb2D& reach) {
  std::vector<Candidate> out;
  for (Collider2D* c : world.colliders()) {
    if (!c->isActiveAndEnabled() || c->isTrigger() || c->gameObject() == ps.gameObject()) continue;
    if ((ps.collision.collidesWith & (1 << c->gameObject()->layer())) == 0) continue;
    Shape2D shape = c->WorldShape();
    Aabb2D box = shape.Bounds();
    if (!box.IsEmpty() && box.Overlaps(reach)) out.push_back({c, std::move(shape), box});
  }
  return out;
}

void Note(std::vector<Ref<GameObject>>& hits, GameObject* go) {
  for (const auto& h : hits)
    if (h.handle() == go->handle()) return;
  hits.emplace_back(go);
}

}  // namespace

void CollideParticles(const ParticleSystem& ps, std::vector<Particle>& particles, const Matrix4x4& toWorld,
                      std::vector<Ref<GameObject>>& hits) {
  const PhysicsWorld2D* world = Engine::Current()->TryGet<PhysicsWorld2D>();
  if (!world || particles.empty()) return;
  const CollisionModule& m = ps.collision;
  const Vector2 scale = ps.SizeScale();
  // Size is a diameter, hence the half; a circle has one radius, so the larger axis is used. Scale
  // (2, 1) with radiusScale 1 gives 1, and a size of 0.5 then has radius 0.5.
  const float radiusFactor = 0.5f * m.radiusScale * std::max(scale.x, scale.y);
  std::vector<Vector3> where(particles.size());
  std::vector<float> radius(particles.size());
  Aabb2D reach;
  for (size_t i = 0; i < particles.size(); ++i) {
    where[i] = toWorld.MultiplyPoint3x4(particles[i].position);
    radius[i] = std::max(0.0f, ps.CurrentSize(particles[i]) * radiusFactor);
    reach.Add(Vector2{where[i].x - radius[i], where[i].y - radius[i]});
    reach.Add(Vector2{where[i].x + radius[i], where[i].y + radius[i]});
  }
  std::vector<Candidate> candidates = Candidates(*world, ps, reach);
  if (candidates.empty()) return;
  const Matrix4x4 toSim = toWorld.Inverse();
  for (size_t i = 0; i < particles.size(); ++i) {
    Shape2D circle = Shape2D::Circle({where[i].x, where[i].y}, radius[i]);
    Aabb2D box = circle.Bounds();
    for (const Candidate& c : candidates) {
      Vector2 push;
      if (!c.box.Overlaps(box) || !SeparatingPush(circle, c.shape, push)) continue;
      Particle& p = particles[i];
      Note(hits, c.collider->gameObject());
      Vector3 v = toWorld.MultiplyVector(p.velocity);
      // With no push to give a direction, the hit is treated as head on, against the particle's
      // own velocity.
      Vector2 n = push.SqrMagnitude() > 0.0f ? push.Normalized() : -Vector2(v).Normalized();
      float into = v.x * n.x + v.y * n.y;
      // A particle already leaving is not reflected. With into -4 and bounce 0.5 this adds 6 along
      // n, leaving 2 outwards.
      if (into < 0.0f) v -= Vector3(n) * ((1.0f + m.bounce) * into);
      v *= 1.0f - Mathf::Clamp01(m.dampen);
      Vector3 moved{where[i].x + push.x, where[i].y + push.y, where[i].z};
      p.position = toSim.MultiplyPoint3x4(moved);
      p.velocity = toSim.MultiplyVector(v);
      p.age += m.lifetimeLoss * p.startLifetime;
      // One collider per particle and step: where[i], circle and box still describe the spot
      // before the push.
      break;
    }
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.startLifetime; });
}

}  // namespace engine
