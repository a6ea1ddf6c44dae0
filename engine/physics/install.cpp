/*
 * Gives the engine a physics world and drives it with the time of each frame. The registered types
 * tie property names to accessors or members of the components. The world service also marks the
 * work as done: it is looked up first, and a second call returns before adding another system,
 * which would step the world twice per frame.
 */
#include "engine/physics/install.h"

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

QV_ENUM_NAMES(engine::RigidbodyType2D, {"Dynamic", engine::RigidbodyType2D::Dynamic},
              {"Kinematic", engine::RigidbodyType2D::Kinematic}, {"Static", engine::RigidbodyType2D::Static});

namespace engine {
namespace {

void RegisterPhysicsTypes(TypeRegistry& types) {
  // The three shapes below name this type as their base and list only what they add, so isTrigger
  // and offset are described once.
  types.Add<Collider2D>("Collider2D")
      .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
      .Property("offset", &Collider2D::offset, &Collider2D::SetOffset);
  types.Add<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
  types.Add<CircleCollider2D>("CircleCollider2D")
      .Base<Collider2D>()
      .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
  types.Add<PolygonCollider2D>("PolygonCollider2D")
      .Base<Collider2D>()
      .Property("paths", &PolygonCollider2D::paths, &PolygonCollider2D::SetPaths)
      .Property("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
  // bodyType and isKinematic go through their accessors, while the entries added with Field point
  // straight at public members. A member that gains a setter has to move to Property, or the
  // setter is passed by.
  types.Add<Rigidbody2D>("Rigidbody2D")
      .Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
      .Property("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::SetIsKinematic)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("velocity", &Rigidbody2D::velocity)
      .Field("angularVelocity", &Rigidbody2D::angularVelocity)
      .Field("drag", &Rigidbody2D::drag)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

}  // namespace

void InstallPhysics(Engine& engine) {
  if (engine.TryGet<PhysicsWorld2D>()) return;
  PhysicsWorld2D& world = engine.AddService<PhysicsWorld2D>();
  // The lambda keeps a reference to the world, so the service must live as long as this system can
  // run.
  engine.AddSystem(FramePhase::Physics, "physics", [&world](float dt) { world.Step(dt); });
  RegisterPhysicsTypes(engine.types());
}

}  // namespace engine
