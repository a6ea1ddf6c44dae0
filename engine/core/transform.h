// Transform: placement of a GameObject and its place in the hierarchy.
//
// Local position, rotation and scale are stored; world values are computed by
// walking the parents (hierarchies here are shallow). Conversions handle a zero
// scale on any axis: that axis maps to 0 instead of producing NaN, so a flat z
// scale never breaks x/y conversions. Children are kept in sibling order, which is
// also the draw order of UI. Re-parenting keeps the world placement by default.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // Local placement.
  Vector3 localPosition() const { return localPosition_; }
  // Not virtual, so a tween of a plain transform is a store; a subclass that
  // derives state from the local position hears of each write (see below).
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    if (watchesLocalPosition_) OnLocalPositionSet();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  // The stored fields, for a writer that stores into them directly (the tween
  // part's dense path); the position is null while a subclass watches it.
  Vector3* LocalPositionField() { return watchesLocalPosition_ ? nullptr : &localPosition_; }
  Vector3* LocalScaleField() { return &localScale_; }

  // World placement.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  Matrix4x4 localToWorldMatrix() const;
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
  void Translate(Vector3 d) { SetLocalPosition(localPosition_ + d); }
  void Rotate(Vector3 euler) { localRotation_ = localRotation_ * Quaternion::Euler(euler); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // worldPositionStays: keep the world placement (true) or the local values (false).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root() const;
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A child by name or by slash path ("Canvas/Fade"), inactive ones included.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  void DetachChildren();

  // Full path from the root, "A/B/C".
  std::string Path() const;

 protected:
  // A subclass calls WatchLocalPosition (in its constructor) to have
  // OnLocalPositionSet run after every SetLocalPosition.
  void WatchLocalPosition() { watchesLocalPosition_ = true; }
  virtual void OnLocalPositionSet() {}

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  bool watchesLocalPosition_ = false;

 private:
  friend class GameObject;
  friend class World;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
