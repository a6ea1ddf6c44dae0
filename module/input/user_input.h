// UserInput: a world-space touch target on a 2D collider (its touch area).
//
// While enabled it is registered with the InputManager, which picks one target
// per press (highest sorting order first), raises onPress, onDrag and onRelease
// with the target as argument, and moves `useDrag` targets with the pointer
// through Move: the axis and direction locks first, then the clamp to the
// visible screen (or to InputManager::MovableBoundary) minus the paddings, the
// distances from the object's position to the edges of its touch area (plus the
// custom paddings and, when `addBannerHeight`, the ad banner's height below).
// A target is picked only when `useClick` or `useDrag` is set and it is
// `interactable`; only `useDrag` targets move and raise onDrag.
//
// The touch area is held as a Ref: when it is destroyed, TouchCollider looks up
// the object's first 2D collider again. Paddings are computed at creation for
// `useDrag` targets and again by RefreshColliderData (after a change of the touch
// area or of the scale). Events fire in the Update phase (the manager's update),
// or inside whichever call game code made (InputRelease, SetTarget + a drag).
// Listeners may disable or destroy the target: the manager holds it as a Ref.
// Derived targets (drag proxies) override the component hooks and call these.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/physics/collider_2d.h"
#include "module/input/user_input_event.h"

namespace Pavix::Module::Input {

class UserInput : public engine::Component {
 public:
  enum class EColliderType { Circle = 0, Box = 1, Polygon = 2 };

  UserInputEvent onPress;
  UserInputEvent onRelease;
  UserInputEvent onDrag;
  bool useClick = false;
  bool useDrag = false;
  engine::Ref<engine::Collider2D> touchCollider;
  EColliderType colliderType = EColliderType::Circle;
  float customPaddingLeft = 0.0f;
  float customPaddingRight = 0.0f;
  float customPaddingTop = 0.0f;
  float customPaddingBottom = 0.0f;
  bool boundraryScreen = true;
  bool allowXAxis = true;
  bool allowLeft = true;
  bool allowRight = true;
  bool allowYAxis = true;
  bool allowUp = true;
  bool allowDown = true;
  bool addBannerHeight = false;
  // Scene data sets it; code goes through SetInteractable.
  bool interactable = true;

  // True from a mouse press to its release; during onRelease, whether the pointer
  // was released over the touch area.
  bool IsEnter() const { return _isEnter; }
  void SetIsEnter(bool value) { _isEnter = value; }
  // True from the press until the release.
  bool IsClicked() const { return _isClicked; }
  void SetIsClicked(bool value) { _isClicked = value; }
  // The position at creation or at the last SaveStartPosition.
  engine::Vector3 StartPosition() const { return _startPosition; }
  void SetStartPosition(engine::Vector3 value) { _startPosition = value; }
  // The touch area; when none is set (or it is gone), the object's first 2D collider.
  engine::Collider2D* TouchCollider();
  void SetTouchCollider(engine::Collider2D* value) { touchCollider = engine::Ref<engine::Collider2D>(value); }
  bool Interactable() const { return interactable; }
  // True registers with the manager (while enabled), false unregisters.
  void SetInteractable(bool value);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Moves to a world point under the locks and the screen or boundary clamp.
  void Move(engine::Vector3 to);
  // Paddings from the touch area, the custom paddings and the banner.
  void RefreshColliderData();
  // _ratio: the screen's width / height, at most InputManager::MaxScreenRatio.
  void UpdateCurrentScreenRatio();
  // The visible half height (the main camera's orthographic size) and half width.
  void UpdateCurrentScreenSize();
  // Picks the touch area among the object's colliders: circle, box, polygon; with
  // none, adds a circle collider.
  void FindColliderType();
  void SaveStartPosition();
  void SetActive(bool isActive);
  // Clears the listeners code added to onPress, onRelease and onDrag; listeners
  // bound in scene data stay.
  void RemoveAllListeners();
  void ModifyCollsionRadius(float radius);
  void ModifyCollisionSize(engine::Vector2 size);
  // Sorting order of the first sprite renderer (self, children), else of the
  // first mesh renderer or skeleton (self, children); 0 with none.
  int GetZOrder() const;

 protected:
  float _limitScreenVertical = 0.0f;
  float _limitScreenHorizontal = 0.0f;
  float _paddingLeft = 0.0f;
  float _paddingRight = 0.0f;
  float _paddingTop = 0.0f;
  float _paddingBottom = 0.0f;
  float _ratio = 0.0f;

 private:
  // Distances from the position to the touch area's edges, before custom paddings.
  bool ColliderPaddings(engine::Collider2D& area, float& left, float& right, float& top, float& bottom) const;
  // Changes the touch area when it is of the kind asked for; else logs an error.
  template <class C, class F>
  void ModifyTouchArea(EColliderType kind, const char* kindName, F change);
  // The clamp of Move between the edges left, right, top, bottom (world units).
  void ClampToEdges(float& x, float& y, float left, float right, float top, float bottom) const;

  bool _isEnter = false;
  bool _isClicked = false;
  engine::Vector3 _startPosition{};
};

}  // namespace Pavix::Module::Input

QV_ENUM_NAMES(Pavix::Module::Input::UserInput::EColliderType,
              {"Circle", Pavix::Module::Input::UserInput::EColliderType::Circle},
              {"Box", Pavix::Module::Input::UserInput::EColliderType::Box},
              {"Polygon", Pavix::Module::Input::UserInput::EColliderType::Polygon});
