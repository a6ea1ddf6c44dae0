/*
 * Implements a touch target: it joins and leaves the InputManager list as it is enabled, disabled
 * or made interactable, and it limits how far a drag can carry it. RefreshColliderData turns the
 * touch area into four stored paddings, and Move combines these with the axis locks and either the
 * movable boundary or the screen limits to place the object. Move refreshes the screen limits
 * itself but reads the paddings as stored, so a change of collider, scale or custom padding needs
 * another RefreshColliderData.
 */
#include "module/input/user_input.h"

#include <algorithm>
#include <limits>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "module/input/input_manager.h"
#include "module/native/native_manager.h"
#include "module/resolution/resolution_manager.h"

namespace Pavix::Module::Input {

namespace {
// The extents of every point of every path (the polygon's width and height).
engine::Vector2 PolygonExtents(const engine::PolygonCollider2D& poly) {
  // The bounds start inverted so that the first point replaces all four. Points (-1, 0) and (2, 3)
  // give 3 by 3.
  float lox = std::numeric_limits<float>::max(), hix = std::numeric_limits<float>::lowest();
  float loy = lox, hiy = hix;
  bool any = false;
  for (const auto& path : poly.paths()) {
    for (engine::Vector2 p : path) {
      lox = std::min(lox, p.x);
      hix = std::max(hix, p.x);
      loy = std::min(loy, p.y);
      hiy = std::max(hiy, p.y);
      any = true;
    }
  }
  // Without a point the bounds are still inverted and their difference would be meaningless, so
  // the extents are zero.
  return any ? engine::Vector2{hix - lox, hiy - loy} : engine::Vector2{};
}

const char* TypeLabel(UserInput::EColliderType t) {
  switch (t) {
    case UserInput::EColliderType::Circle: return "circle";
    case UserInput::EColliderType::Box: return "box";
    case UserInput::EColliderType::Polygon: return "polygon";
  }
  return "unknown";
}
}  // namespace

// A missing or destroyed area is replaced by a collider found on the same object and remembered.
// When none is found, null is stored and the next call searches again. colliderType is left as it
// was.
engine::Collider2D* UserInput::TouchCollider() {
  engine::Collider2D* area = touchCollider.Get();
  if (!area) {
    area = GetComponent<engine::Collider2D>();
    touchCollider = engine::Ref<engine::Collider2D>(area);
  }
  return area;
}

void UserInput::SetInteractable(bool value) {
  // A disabled target stays off the list: its OnEnable registers it.
  if (value) {
    if (isActiveAndEnabled()) InputManager::Instance()->Add(this);
  } else if (InputManager::Exist()) {
    // Checking Exist first avoids creating a manager only to remove something from it. Removing
    // the pressed target ends its press without onRelease.
    InputManager::Instance()->Remove(this);
  }
  interactable = value;
}

void UserInput::Awake() {
  _startPosition = transform()->position();
  if (useDrag) {
    // The ratio has to come first, because the horizontal limit is computed from it.
    UpdateCurrentScreenRatio();
    UpdateCurrentScreenSize();
    RefreshColliderData();
  }
}

// A target that is not interactable is registered too; the pick passes over it by its flag.
void UserInput::OnEnable() { InputManager::Instance()->Add(this); }

void UserInput::OnDisable() {
  if (InputManager::Exist()) InputManager::Instance()->Remove(this);
}

// --- Screen limits and paddings ----------------------------------------------------

void UserInput::UpdateCurrentScreenRatio() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (w <= 0.0f || h <= 0.0f) return;  // a minimised window: keep the last ratio
  // The cap keeps drags from using the full width of very wide screens: 1280 x 720 gives 1.78,
  // while 2400 x 1000 gives 2.4 and is cut to 2.16666.
  _ratio = std::min(InputManager::MaxScreenRatio, w / h);
}

void UserInput::UpdateCurrentScreenSize() {
  engine::Camera* cam = InputManager::Instance()->MainCamera();
  if (!cam) {
    engine::LogWarningOnce("minput.limits.nocamera", "INPUT: no main camera for the screen limits of drags");
    return;
  }
  // Both limits are half extents measured from the camera. An orthographic size of 5 at ratio 1.78
  // gives 5 up and down and about 8.9 to each side. Without a camera the earlier limits stay.
  _limitScreenVertical = cam->orthographicSize();
  _limitScreenHorizontal = _limitScreenVertical * _ratio;
}

// Computes how far the touch area reaches from the object's position on each side, in world units.
// It returns false when the collider is not of the kind colliderType names, and then leaves the
// four outputs untouched.
bool UserInput::ColliderPaddings(engine::Collider2D& area, float& left, float& right, float& top,
                                 float& bottom) const {
  const engine::Vector3 s = transform()->lossyScale();
  const engine::Vector2 o = area.offset();
  engine::Vector2 box;
  switch (colliderType) {
    case EColliderType::Circle: {
      auto* circle = dynamic_cast<engine::CircleCollider2D*>(&area);
      if (!circle) return false;
      // A circle stays round under uneven scale, so the larger axis counts: radius 0.5 at scale
      // (2, 1) reaches 1 on every side.
      const float k = std::max(s.x, s.y), r = circle->radius();
      left = k * (r - o.x);
      right = k * (r + o.x);
      top = k * (r + o.y);
      bottom = k * (r - o.y);
      return true;
    }
    case EColliderType::Box: {
      auto* b = dynamic_cast<engine::BoxCollider2D*>(&area);
      if (!b) return false;
      box = b->size();
      break;
    }
    case EColliderType::Polygon: {
      auto* poly = dynamic_cast<engine::PolygonCollider2D*>(&area);
      if (!poly) return false;
      box = PolygonExtents(*poly);
      break;
    }
  }
  // The offset moves reach from one side to the other: a box 2 wide with offset x 0.5 at scale 1
  // reaches 0.5 to the left and 1.5 to the right.
  left = (box.x / 2 - o.x) * s.x;
  right = (box.x / 2 + o.x) * s.x;
  top = (box.y / 2 + o.y) * s.y;
  bottom = (box.y / 2 - o.y) * s.y;
  return true;
}

void UserInput::RefreshColliderData() {
  // These zeros are what remains when there is no area or its kind does not match, which leaves
  // just the custom paddings.
  float left = 0, right = 0, top = 0, bottom = 0;
  engine::Collider2D* area = TouchCollider();
  if (!area) {
    engine::LogWarning("INPUT: \"" + name() + "\" has no touch area; its paddings are the custom ones");
  } else if (!ColliderPaddings(*area, left, right, top, bottom)) {
    engine::LogWarning("INPUT: the touch area of \"" + name() + "\" is not a " + TypeLabel(colliderType) +
                       " collider; its paddings are the custom ones");
  }
  _paddingLeft = left + customPaddingLeft;
  _paddingRight = right + customPaddingRight;
  _paddingTop = top + customPaddingTop;
  _paddingBottom = bottom + customPaddingBottom;
  // The banner matters only when the screen is the limit. The boundary is looked at during this
  // call, so setting or clearing it later takes another refresh to be reflected here.
  if (!InputManager::Instance()->MovableBoundary() && addBannerHeight) {
    const float unitHeight = Resolution::ResolutionManager::Instance()->GameRealSize().y;
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // The bottom padding was assigned afresh above, so repeated refreshes do not pile up banner
    // heights.
    _paddingBottom += Native::NativeManager::NativeBridge()->GetBannerHeight(unitHeight, screenHeight);
  }
}

// --- Moving ------------------------------------------------------------------------

void UserInput::ClampToEdges(float& x, float& y, float left, float right, float top, float bottom) const {
  // An axis that is not allowed is skipped, so a target already outside the limits on that axis is
  // not pulled in.
  if (allowXAxis) {
    if (x < left) x = left;
    else if (x > right) x = right;
  }
  if (allowYAxis) {
    if (y > top) y = top;
    else if (y < bottom) y = bottom;
  }
}

void UserInput::Move(engine::Vector3 to) {
  const engine::Vector3 c = transform()->position();
  float x = to.x, y = to.y;
  // Directions are judged against the current position, not the press point. With allowLeft off
  // and the target at x 1, a move to 0.4 stays at 1 and a move to 1.5 goes through. Clamping runs
  // afterwards, so on an allowed axis the edges win over these locks.
  if (!allowXAxis || (!allowLeft && to.x < c.x) || (!allowRight && to.x > c.x)) x = c.x;
  if (!allowYAxis || (!allowUp && to.y > c.y) || (!allowDown && to.y < c.y)) y = c.y;
  InputManager* manager = InputManager::Instance();
  if (engine::BoxCollider2D* boundary = manager->MovableBoundary()) {
    // With a boundary set, the screen limits are not applied, even when this flag is off and
    // nothing is clamped.
    if (boundraryScreen) {
      const engine::Vector3 b = boundary->transform()->position();
      const engine::Vector2 o = boundary->offset(), size = boundary->size();
      // The paddings shrink the box so that the whole touch area stays inside: a boundary 6 wide
      // centred on 0 with paddings of 1 allows x from -2 to 2.
      ClampToEdges(x, y, b.x + o.x - size.x / 2 + _paddingLeft, b.x + o.x + size.x / 2 - _paddingRight,
                   b.y + o.y + size.y / 2 - _paddingTop, b.y + o.y - size.y / 2 + _paddingBottom);
    }
  } else {
    // Recomputed on each move so that a resized window or a changed camera size takes effect
    // during a drag.
    UpdateCurrentScreenRatio();
    UpdateCurrentScreenSize();
    if (boundraryScreen) {
      engine::Camera* cam = manager->MainCamera();
      const engine::Vector3 k = cam ? cam->transform()->position() : engine::Vector3{};
      ClampToEdges(x, y, k.x - _limitScreenHorizontal + _paddingLeft, k.x + _limitScreenHorizontal - _paddingRight,
                   k.y + _limitScreenVertical - _paddingTop, k.y - _limitScreenVertical + _paddingBottom);
    }
  }
  // z is taken from the request and is neither locked nor clamped.
  transform()->SetPosition({x, y, to.z});
}

// --- Touch area --------------------------------------------------------------------

void UserInput::FindColliderType() {
  // Overwrites any area already assigned. With several colliders on the object, a circle is
  // preferred to a box and a box to a polygon.
  if (auto* circle = GetComponent<engine::CircleCollider2D>()) {
    touchCollider = engine::Ref<engine::Collider2D>(circle);
    colliderType = EColliderType::Circle;
  } else if (auto* box = GetComponent<engine::BoxCollider2D>()) {
    touchCollider = engine::Ref<engine::Collider2D>(box);
    colliderType = EColliderType::Box;
  } else if (auto* poly = GetComponent<engine::PolygonCollider2D>()) {
    touchCollider = engine::Ref<engine::Collider2D>(poly);
    colliderType = EColliderType::Polygon;
  } else {
    touchCollider = engine::Ref<engine::Collider2D>(gameObject()->AddComponent<engine::CircleCollider2D>());
  }
}

// The stored paddings do not follow the new radius; call RefreshColliderData afterwards if the
// target is dragged.
void UserInput::ModifyCollsionRadius(float radius) {
  ModifyTouchArea<engine::CircleCollider2D>(EColliderType::Circle, "CircleCollider2D",
                                            [&](engine::CircleCollider2D& c) { c.SetRadius(radius); });
}

void UserInput::ModifyCollisionSize(engine::Vector2 size) {
  ModifyTouchArea<engine::BoxCollider2D>(EColliderType::Box, "BoxCollider2D",
                                         [&](engine::BoxCollider2D& b) { b.SetSize(size); });
}

// The first renderer found decides, not the highest order: a child sprite with order 2 beats a
// mesh on the object itself with order 9. The manager sorts when a target is added, so a later
// change needs SortByZOrder.
int UserInput::GetZOrder() const {
  if (auto* r = GetComponent<engine::SpriteRenderer>()) return r->sortingOrder();
  if (auto* r = GetComponentInChildren<engine::SpriteRenderer>()) return r->sortingOrder();
  // A skeleton draws as a mesh: it counts as a mesh renderer.
  if (auto* r = GetComponent<engine::MeshRenderer>()) return r->sortingOrder();
  if (auto* r = GetComponent<engine::SkeletonAnimation>()) return r->sortingOrder();
  if (auto* r = GetComponentInChildren<engine::MeshRenderer>()) return r->sortingOrder();
  if (auto* r = GetComponentInChildren<engine::SkeletonAnimation>()) return r->sortingOrder();
  return 0;
}

template <class C, class F>
void UserInput::ModifyTouchArea(EColliderType kind, const char* kindName, F change) {
  engine::Collider2D* area = TouchCollider();
  if (!area) return;
  auto* typed = dynamic_cast<C*>(area);
  // The declared kind and the actual collider must both match, so that a resize cannot leave
  // colliderType describing another shape.
  if (colliderType != kind || !typed) {
    engine::LogError(std::string(kindName) + "를 찾을 수 없습니다 : " + name());
    return;
  }
  change(*typed);
}

// --- Small operations --------------------------------------------------------------

void UserInput::SaveStartPosition() { _startPosition = transform()->position(); }

// Deactivating the object leads to OnDisable, which unregisters the target and ends a press on it
// without onRelease.
void UserInput::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

void UserInput::RemoveAllListeners() {
  onPress.RemoveRuntimeListeners();
  onRelease.RemoveRuntimeListeners();
  onDrag.RemoveRuntimeListeners();
}

}  // namespace Pavix::Module::Input
