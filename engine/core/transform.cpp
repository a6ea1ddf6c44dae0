/*
 * Converts points, rotations and scales between local space and the world, and edits the parent
 * and child links those conversions walk. Nothing is cached, so a local write shows at once in
 * every descendant, and each world read costs one step per ancestor. World setters turn their
 * value into the parent's space and store it as a local one. SetParent keeps parent_, both child
 * lists and the world's roots in step.
 */
#include "engine/core/transform.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Divides by a scale component, mapping a zero scale to zero instead of NaN.
float SafeDiv(float v, float s) { return s == 0.0f ? 0.0f : v / s; }

}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

// The local position already lies in the parent's space, so the walk starts at the parent. With a
// parent at x 10 and scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
Vector3 Transform::position() const {
  Vector3 p = localPosition_;
  for (const Transform* t = parent_; t; t = t->parent_)
    p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undo the chain from the root down to this transform.
  std::vector<const Transform*> chain;
  for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
  Vector3 p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform* t = *it;
    // Reverses TransformPoint's step: takes off the translation, turns back, then divides by the
    // scale. With the parent at x 10 and scale 2, 16 becomes 3.
    Vector3 d = t->localRotation_.Inverse() * (p - t->localPosition_);
    p = {SafeDiv(d.x, t->localScale_.x), SafeDiv(d.y, t->localScale_.y), SafeDiv(d.z, t->localScale_.z)};
  }
  return p;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
  return p;
}

void Transform::SetPosition(Vector3 p) {
  // Goes through SetLocalPosition so that a subclass watching the position is told.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quaternion q) {
  // Solves parentWorld * local = q for local.
  localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
}

// Multiplies scales per axis and ignores rotation, so a rotated child under an unevenly scaled
// parent gets an approximation.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
  return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  for (const Transform* t = parent_; t; t = t->parent_)
    m = Matrix4x4::TRS(t->localPosition_, t->localRotation_, t->localScale_) * m;
  return m;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A loop in the parent chain would make every upward walk endless. Starting at newParent itself
  // also rejects parenting a transform to itself.
  for (Transform* t = newParent; t; t = t->parent_) {
    if (t == this) {
      LogError("CORE: cannot parent \"" + name() + "\" under its own descendant");
      return;
    }
  }
  // World values are computed through parent_, so they must be read before it changes.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  Transform* old = parent_;
  if (old) std::erase(old->children_, this);
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (Engine* e = Engine::Current()) e->world().ReparentRoot(gameObject(), old, newParent);
  if (worldPositionStays) {
    SetLocalPosition(newParent ? newParent->InverseTransformPoint(wp) : wp);
    localRotation_ = newParent ? newParent->rotation().Inverse() * wr : wr;
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 2 gives 3. Under a parent flat in z, the child's
    // own z scale is kept instead of becoming 0.
    localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), ps.z == 0.0f ? localScale_.z : SafeDiv(ws.z, ps.z)};
  }
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    LogError("CORE: GetChild(" + std::to_string(index) + ") out of range on \"" + name() + "\"");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  // Takes the first living child with a matching name at each level and never backtracks to a
  // later namesake. A trailing slash is harmless: "A/" finds A.
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->IsAlive() && c->gameObject()->name() == part) { next = c; break; }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path leaves cur at this transform, which counts as not found.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i] == this) return static_cast<int>(i);
    return 0;
  }
  int i = 0;
  if (Engine* e = Engine::Current())
    for (GameObject* r : e->world().RootsOfScene(gameObject()->scene())) {
      if (r == gameObject()) return i;
      ++i;
    }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is creation order
  auto& v = parent_->children_;
  std::erase(v, this);
  // The transform has already been removed, so the upper limit means last place: among four
  // children, 3 or more puts it at the end.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs its own copy.
  auto kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

std::string Transform::Path() const {
  std::string p = name();
  for (const Transform* t = parent_; t; t = t->parent_) p = t->name() + "/" + p;
  return p;
}

}  // namespace engine
