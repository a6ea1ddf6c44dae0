/*
 * Keeps the registered colliders and bodies, answers overlap and ray queries over them and
 * advances the simulation. Queries walk colliders_ in sequence order and run cheap checks (active,
 * layer, bound circle) before the exact shape test. Step moves the bodies, pushes dynamic ones out
 * of solid colliders and then looks for touching pairs, so the messages describe where objects
 * ended up. The last two stages each take their own Snapshot, because positions change between
 * them.
 */
#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// A collider as one step sees it: its bound at once, its shape when a pair needs it.
struct Entry {
  Collider2D* collider;
  Aabb2D box;
  Rigidbody2D* body;
  std::optional<Shape2D> shape;
  Shape2D& Shape() {
    if (!shape) shape = collider->WorldShape();
    return *shape;
  }
};

// Whether two bound circles (centre, radius) are near enough to touch.
bool BoundsMeet(Vector2 ca, float ra, Vector2 cb, float rb) {
  // The tolerance keeps shapes that only just touch from being dropped before the exact test. A
  // radius of 0 turns this into a point test.
  float r = ra + rb + kTouchEpsilon;
  return (ca - cb).SqrMagnitude() <= r * r;
}

bool DynamicBody(const Rigidbody2D* b) {
  return b && b->isActiveAndEnabled() && b->bodyType() == RigidbodyType2D::Dynamic;
}

bool SameOwner(const Entry& a, const Entry& b) {
  if (a.collider->gameObject() == b.collider->gameObject()) return true;
  // Colliders without a body both have null here, and the first test keeps two such strangers from
  // counting as one owner.
  return a.body && a.body == b.body;
}

void Translate(Entry& e, Vector2 d) {
  Shape2D& s = e.Shape();
  s.center += d;
  for (auto& path : s.paths)
    for (Vector2& p : path) p += d;
  e.box.min += d;
  e.box.max += d;
}

// Entries keep the sequence order of the list. The box is the square around the bound circle, not
// a tight fit: centre (1, 0) with radius 2 gives (-1, -2) to (3, 2). It may therefore report an
// overlap that the shapes do not have, and the exact test must follow.
std::vector<Entry> Snapshot(const std::vector<Collider2D*>& colliders) {
  std::vector<Entry> out;
  out.reserve(colliders.size());
  for (Collider2D* c : colliders) {
    if (!c->isActiveAndEnabled()) continue;
    Vector2 center;
    float r;
    c->WorldBound(center, r);
    Entry e{c, {}, c->attachedRigidbody(), std::nullopt};
    e.box.Add(center - Vector2{r, r});
    e.box.Add(center + Vector2{r, r});
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace

// Sequence 0 means "never registered". A number once given is kept through Unregister, so a
// returning collider goes back to its old place: with 1, 3 and 4 in the list, 2 is inserted before
// 3. Queries rely on this order.
void PhysicsWorld2D::Register(Collider2D* c) {
  if (c->registered_) return;
  if (c->sequence_ == 0) c->sequence_ = nextSequence_++;
  auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                             [](const Collider2D* a, const Collider2D* b) { return a->sequence() < b->sequence(); });
  colliders_.insert(it, c);
  c->registered_ = true;
}

void PhysicsWorld2D::Unregister(Collider2D* c) {
  if (!c->registered_) return;
  std::erase(colliders_, c);
  c->registered_ = false;
}

void PhysicsWorld2D::Register(Rigidbody2D* b) {
  // A body listed twice would be integrated twice in one step.
  if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}

void PhysicsWorld2D::Unregister(Rigidbody2D* b) { std::erase(bodies_, b); }

// Bit n of the mask stands for layer n, so layer 5 needs bit value 32. OverlapCollider does not
// come through here; its filter decides about triggers and layers.
bool PhysicsWorld2D::Usable(const Collider2D& c, int layerMask, bool withTriggers) const {
  if (!c.isActiveAndEnabled()) return false;
  if (!withTriggers && c.isTrigger()) return false;
  return (layerMask & (1 << c.gameObject()->layer())) != 0;
}

bool PhysicsWorld2D::Near(const Collider2D& c, Vector2 center, float radius) const {
  Vector2 bc;
  float br;
  c.WorldBound(bc, br);
  return BoundsMeet(bc, br, center, radius);
}

// The list is in sequence order, so of several colliders under the point the one with the lowest
// number is returned. World z plays no part.
Ref<Collider2D> PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask) const {
  for (Collider2D* c : colliders_)
    if (Usable(*c, layerMask, queriesHitTriggers) && Near(*c, point, 0) && c->OverlapPoint(point)) return Ref<Collider2D>(c);
  return {};
}

std::vector<Ref<Collider2D>> PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask) const {
  std::vector<Ref<Collider2D>> out;
  for (Collider2D* c : colliders_)
    if (Usable(*c, layerMask, queriesHitTriggers) && Near(*c, point, 0) && c->OverlapPoint(point)) out.emplace_back(c);
  return out;
}

std::vector<Ref<Collider2D>> PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) const {
  std::vector<Ref<Collider2D>> out;
  Shape2D probe = Shape2D::Circle(center, radius);
  for (Collider2D* c : colliders_)
    if (Usable(*c, layerMask, queriesHitTriggers) && Near(*c, center, radius) && ShapesOverlap(probe, c->WorldShape()))
      out.emplace_back(c);
  return out;
}

// The collider asked about need not be registered or active itself, only the ones it finds. Its
// own shape is built once, and another's shape only after the cheaper checks have passed.
int PhysicsWorld2D::OverlapCollider(const Collider2D& c, const ContactFilter2D& filter,
                                    std::vector<Ref<Collider2D>>& results) const {
  results.clear();
  Shape2D shape = c.WorldShape();
  Vector2 center;
  float radius;
  c.WorldBound(center, radius);
  Rigidbody2D* body = c.attachedRigidbody();
  for (Collider2D* o : colliders_) {
    if (o == &c || !o->isActiveAndEnabled() || o->gameObject() == c.gameObject()) continue;
    if (!filter.Accepts(*o) || !Near(*o, center, radius)) continue;
    // Parts of the same body are left out. The null test matters: without it, a collider that has
    // no body would miss every other one without a body.
    if (body && o->attachedRigidbody() == body) continue;
    if (ShapesOverlap(shape, o->WorldShape())) results.emplace_back(o);
  }
  return static_cast<int>(results.size());
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
  RaycastHit2D hit;
  // Without a direction this becomes a point test. The point is filled in even on a miss, so
  // callers must look at hit.collider to know whether anything was found.
  if (direction.SqrMagnitude() == 0.0f) {
    hit.collider = OverlapPoint(origin, layerMask);
    hit.point = origin;
    return hit;
  }
  Vector2 dir = direction.Normalized();
  float best = Mathf::Infinity;
  for (Collider2D* c : colliders_) {
    if (!Usable(*c, layerMask, queriesHitTriggers)) continue;
    // Skip colliders whose bound the ray passes by.
    Vector2 bc;
    float br;
    c->WorldBound(bc, br);
    // The point of the ray nearest to the bound's centre, held between its start and its end. From
    // (0, 0) along +x with distance 10, a centre at (4, 3) gives 4; the gap of 3 rules out a bound
    // of radius 2. `distance` must not be negative, as clamp needs its limits in order.
    float along = std::clamp(Vector2::Dot(bc - origin, dir), 0.0f, distance);
    if (!BoundsMeet(origin + dir * along, 0, bc, br)) continue;
    float d;
    Vector2 n;
    // The strict comparison leaves a tie with the collider of the lower sequence number.
    if (RayShape(c->WorldShape(), origin, dir, distance, d, n) && d < best) {
      best = d;
      hit.collider = Ref<Collider2D>(c);
      hit.distance = d;
      hit.normal = n;
      hit.point = origin + dir * d;
    }
  }
  return hit;
}

RaycastHit2D PhysicsWorld2D::GetRayIntersection(Vector3 origin, Vector3 direction, float distance, int layerMask) const {
  RaycastHit2D hit;
  float len = direction.Magnitude();
  // A ray that runs parallel to the x-y plane has no single crossing with a collider's plane, and
  // the division by direction.z below needs a value clear of zero.
  if (len == 0.0f || std::fabs(direction.z) < 1e-9f) return hit;
  float best = Mathf::Infinity;
  for (Collider2D* c : colliders_) {
    if (!Usable(*c, layerMask, queriesHitTriggers)) continue;
    float z = c->transform()->position().z;
    // t counts lengths of `direction`, and `along` turns it into world units. From z = -10 with
    // direction (0, 0, 2) to a collider at z = 0, t is 5 and along is 10. A negative t means the
    // collider lies behind the origin.
    float t = (z - origin.z) / direction.z;
    float along = t * len;
    if (t < 0.0f || along > distance || along >= best) continue;
    Vector3 p = origin + direction * t;
    if (!Near(*c, {p.x, p.y}, 0) || !c->OverlapPoint({p.x, p.y})) continue;
    best = along;
    hit.collider = Ref<Collider2D>(c);
    hit.point = {p.x, p.y};
    hit.distance = along;
    hit.normal = {0, 0};
  }
  return hit;
}

// Messages go out last, after the snapshots are finished with, so what a handler moves is first
// seen by the next step.
void PhysicsWorld2D::Step(float dt) {
  MoveBodies(dt);
  ResolveDynamicOverlaps();
  contacts_.Update(FindTouchingPairs());
}

void PhysicsWorld2D::MoveBodies(float dt) {
  // A copy: a body's move never changes the list, but stay safe if one does.
  std::vector<Ref<Rigidbody2D>> bodies(bodies_.begin(), bodies_.end());
  for (auto& ref : bodies)
    if (Rigidbody2D* b = ref.Get(); b && b->isActiveAndEnabled()) b->Integrate(dt, gravity);
}

void PhysicsWorld2D::ResolveDynamicOverlaps() {
  bool anyDynamic = std::any_of(bodies_.begin(), bodies_.end(), [](Rigidbody2D* b) { return DynamicBody(b); });
  // Only dynamic bodies are pushed, so without one the snapshot can be spared.
  if (!anyDynamic) return;
  std::vector<Entry> entries = Snapshot(colliders_);
  for (Entry& e : entries) {
    if (!DynamicBody(e.body) || e.collider->isTrigger()) continue;
    for (Entry& o : entries) {
      if (&o == &e || o.collider->isTrigger() || SameOwner(e, o) || !e.box.Overlaps(o.box)) continue;
      Vector2 push;
      // Shapes that merely touch need no move, and a zero push would give no direction for the
      // velocity change below.
      if (!SeparatingPush(e.Shape(), o.Shape(), push) || push.SqrMagnitude() == 0.0f) continue;
      // Two dynamic bodies share the work, each in its own turn. With an overlap of 0.4 the first
      // moves 0.2 and the second half of what remains, 0.1; the rest is left to later steps.
      if (DynamicBody(o.body)) push *= 0.5f;
      Transform* t = e.body->transform();
      Vector3 p = t->position();
      t->SetPosition({p.x + push.x, p.y + push.y, p.z});
      for (Entry& same : entries)
        if (same.body == e.body) Translate(same, push);
      Vector2 n = push.Normalized();
      float into = Vector2::Dot(e.body->velocity, n);
      // Only the speed into the surface is taken away. With velocity (3, -4) and n = (0, 1),
      // `into` is -4 and the result is (3, 0), so the body keeps sliding.
      if (into < 0.0f) e.body->velocity -= n * into;
    }
  }
}

std::vector<ContactTracker::Pair> PhysicsWorld2D::FindTouchingPairs() const {
  std::vector<Entry> entries = Snapshot(colliders_);
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting by left edge lets the inner loop stop early: once one box starts beyond the right edge
  // of `a`, so do all that follow. If `a` ends at 1, a box starting at 1.5 ends the search.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].box.min.x < entries[b].box.min.x; });
  std::vector<ContactTracker::Pair> pairs;
  for (size_t i = 0; i < order.size(); ++i) {
    Entry& a = entries[order[i]];
    for (size_t j = i + 1; j < order.size(); ++j) {
      Entry& b = entries[order[j]];
      if (b.box.min.x > a.box.max.x + kTouchEpsilon) break;
      if (b.box.min.y > a.box.max.y + kTouchEpsilon || a.box.min.y > b.box.max.y + kTouchEpsilon) continue;
      if (SameOwner(a, b)) continue;
      bool trigger = a.collider->isTrigger() || b.collider->isTrigger();
      // A trigger pair needs no body at all, but two solid colliders count only when at least one
      // belongs to a dynamic body.
      if (!trigger && !DynamicBody(a.body) && !DynamicBody(b.body)) continue;
      if (!ShapesOverlap(a.Shape(), b.Shape())) continue;
      // The sweep meets pairs in x order, so the lower sequence number is put first again here.
      // Otherwise a pair would change its key in ContactTracker when the two pass each other, and
      // give an exit and an enter where a stay is due.
      bool aFirst = a.collider->sequence() < b.collider->sequence();
      pairs.push_back({aFirst ? a.collider : b.collider, aFirst ? b.collider : a.collider, trigger});
    }
  }
  return pairs;
}

}  // namespace engine
