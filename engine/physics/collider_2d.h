// Collider2D: base of the 2D colliders (box, circle, polygon).
//
// A collider is an outline in its object's local space (shape plus offset) that
// follows the object's Transform: its world shape takes the world position,
// rotation and scale of the whole hierarchy. While active and enabled it belongs
// to the engine's PhysicsWorld2D (registered in OnEnable, dropped in OnDisable),
// so world queries and contact messages see it; the collider's own tests
// (OverlapPoint, bounds) work whether or not it is registered.
//
// Each collider gets a sequence number when it is first enabled; query results
// come in that order, which does not change when a collider is disabled and
// enabled again. Contact messages: see PhysicsWorld2D.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/bounds.h"
#include "engine/physics/contact_filter_2d.h"
#include "engine/physics/shape_2d.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on) { isTrigger_ = on; }
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o) { offset_ = o; }

  // The outline in world space (x-y plane).
  virtual Shape2D WorldShape() const = 0;
  // A circle in world space that holds the whole shape, found without building
  // it (queries test it first).
  void WorldBound(Vector2& center, float& radius) const;
  // World box of the shape; z centre is the object's world z, z extent 0.
  Bounds bounds() const;
  // Whether a world point lies inside the shape (edges included).
  bool OverlapPoint(Vector2 point) const;
  // Other registered colliders overlapping this one that pass the filter, in
  // sequence order; returns how many were found.
  int OverlapCollider(const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results) const;
  bool IsTouching(const Collider2D& other) const;
  // The Rigidbody2D on this object or its nearest parent that has one.
  Rigidbody2D* attachedRigidbody() const;

  uint64_t sequence() const { return sequence_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Local-space path points to world x-y, through the whole hierarchy.
  std::vector<Vector2> ToWorld(const std::vector<Vector2>& local) const;
  // Centre (before `offset`) and radius of a local circle holding the shape.
  virtual void LocalBound(Vector2& center, float& radius) const = 0;

  bool isTrigger_ = false;
  Vector2 offset_;

 private:
  friend class PhysicsWorld2D;
  uint64_t sequence_ = 0;
  bool registered_ = false;
};

}  // namespace engine
