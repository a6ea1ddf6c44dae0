// PartyScene_ScrollObject: the props along the endless runway. While `isMove`,
// every frame each prop of `objects` climbs 0.5 units a second on its local y;
// one that has climbed past local y 4.8 goes behind the prop before it in the
// array (the last one for the first) at local y (that prop's y - `distanceY`).
// Then the perspective: the prop's scale becomes 1 - y / 48 on every axis and
// its local x `resetPositionX` + (y / 4.8) x 0.3, so props shrink and slide
// sideways as they climb towards the horizon. Once `isEnd` is set (the stage end
// is on its way), a prop whose box collider's bounds touch `stageEndCollider`'s
// is deactivated for good. At creation the props get their perspective once
// (no wrap, no end test). `isStatue` is kept for scene data only. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider_2d.h"

namespace Game::Quilvara::Scripts::Party {

// The one scroll step both runway scrolls share: every active piece climbs by
// `step`; past `wrapY` it goes `distanceY` behind the piece before it (local x
// `resetX`, z 0); then `after` runs on it.
void ScrollPieces(const std::vector<engine::Ref<engine::GameObject>>& pieces, float step, float wrapY, float resetX,
                  float distanceY, const std::function<void(engine::Transform*)>& after);

class PartyScene_ScrollObject : public engine::Component {
 public:
  static constexpr float kSpeed = 0.5f;
  static constexpr float kWrapY = 4.8f;
  static constexpr float kShrink = 0.1f;  // scale lost per 4.8 units of climb
  static constexpr float kSlide = 0.3f;   // x slid per 4.8 units of climb

  std::vector<engine::Ref<engine::GameObject>> objects;
  engine::Ref<engine::BoxCollider2D> stageEndCollider;
  float resetPositionX = -3.14f;
  float distanceY = 1.5f;
  bool isStatue = false;
  bool isEnd = false;
  bool isMove = false;

  void Awake() override;
  void Update() override;

  // The perspective of a prop at its local y.
  void Perspective(engine::Transform* t) const;
};

}  // namespace Game::Quilvara::Scripts::Party
