// Collisions of a system's particles with the solid 2D colliders of the physics
// world (see CollisionModule). Each particle is a circle of half its current size
// x radiusScale at its world position; on touching a collider it is pushed out,
// its velocity into the collider is reflected by `bounce` and reduced by
// `dampen`, and it loses `lifetimeLoss` of its start lifetime. Colliders on the
// system's own object are ignored. The objects hit are appended to `hits`, once
// each, in the order first hit. Nothing happens without the physics part.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/particles/particle.h"

namespace engine {

class GameObject;
class ParticleSystem;

void CollideParticles(const ParticleSystem& system, std::vector<Particle>& particles, const Matrix4x4& toWorld,
                      std::vector<Ref<GameObject>>& hits);

}  // namespace engine
