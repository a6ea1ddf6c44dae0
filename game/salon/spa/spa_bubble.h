// SpaBubble: one foam bubble of the hair-care stage. At creation it takes the
// first skeleton on its object or under it and draws its look: one of the skins
// "blue", "orange", "pink", a scale from 1 to 2 and a whole-degree turn.
//
// The shower's spray pops it: each frame its particles touch the bubble's
// collider is one hit. A hit sets the skeleton's alpha to hp / MAX_HP (taken
// before the hit counts) and takes one hp; once the alpha is below the drop
// threshold (`ranMoveAlpha`, drawn between the two bounds, both 1) the bubble
// slides down by d (0.1 to 0.5) over d seconds with a random ease, then raises
// OnDie, is dead and deactivated. So the first hit leaves it opaque and in place
// and the second starts its slide. A dead bubble ignores hits. Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/core/core.h"
#include "engine/core/event.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/ease.h"

namespace Game::Quilvara::Scripts::Spa {

class SpaBubble : public engine::Component {
 public:
  const int MAX_HP = 30;
  const float MIN_MOVE_ALPHA_VALUE = 1.0f;
  const float MAX_MOVE_ALPHA_VALUE = 1.0f;
  engine::Event<SpaBubble*> OnDie;

  engine::Ref<engine::SkeletonAnimation> _srr;
  int hp = 30;
  bool _die = false;
  bool _canMove = true;
  float ranMoveAlpha = 1.0f;
  std::array<std::string, 3> _skins{"blue", "orange", "pink"};

  void Awake() override;
  void OnParticleCollision(engine::GameObject* other) override;
  // One hit of the spray (the collision report's rule).
  void Hit();
  // Marks the bubble dead; for the scene data.
  void SetDie() { _die = true; }

  // The slide's ease for a draw in [0, 3): Linear, OutQuad, InSine.
  static engine::tween::Ease SlideEase(int draw);

 private:
  void Slide();
};

}  // namespace Game::Quilvara::Scripts::Spa
