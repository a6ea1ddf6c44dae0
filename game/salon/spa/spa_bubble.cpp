/*
 * Runs a foam bubble from its random look to its removal. Awake sets up hp and the skeleton,
 * particle collisions feed Hit, and Hit fades the bubble until Slide starts a tween whose end
 * raises OnDie. _canMove allows a single slide, and _die shuts out later hits.
 */
#include "game/salon/spa/spa_bubble.h"

#include "engine/core/bind_to.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/transform_shortcuts.h"

namespace Game::Quilvara::Scripts::Spa {

void SpaBubble::Awake() {
  _srr = engine::Ref<engine::SkeletonAnimation>(gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true));
  hp = MAX_HP;
  ranMoveAlpha = engine::Random::Range(MIN_MOVE_ALPHA_VALUE, MAX_MOVE_ALPHA_VALUE);
  engine::SkeletonAnimation* spine = _srr.Get();
  if (!spine) return;
  spine->Initialize(false);
  if (engine::skeleton::Skeleton* s = spine->Skeleton()) {
    const int r = engine::Random::Range(0, 100);
    // The remainder picks the skin: a draw of 50 gives 2, which is "pink".
    s->SetSkin(_skins[static_cast<size_t>(r % 3)]);
    s->SetSlotsToSetupPose();
  }
  const float size = engine::Random::Range(1.0f, 2.0f);
  engine::Transform* t = spine->transform();
  t->SetLocalScale({size, size, 1.0f});
  t->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 360))));
}

void SpaBubble::OnParticleCollision(engine::GameObject* other) {
  static_cast<void>(other);
  Hit();
}

void SpaBubble::Hit() {
  if (_die) return;
  engine::SkeletonAnimation* spine = _srr.Get();
  engine::skeleton::Skeleton* s = spine ? spine->Skeleton() : nullptr;
  const float alpha = static_cast<float>(hp) / static_cast<float>(MAX_HP);
  // Without a skeleton only the fade is skipped; hp still drops and the slide can still start.
  if (s) s->color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
  --hp;
  if (alpha < ranMoveAlpha && _canMove) Slide();
}

engine::tween::Ease SpaBubble::SlideEase(int draw) {
  switch (draw) {
    case 0:
      return engine::tween::Ease::Linear;
    case 1:
      return engine::tween::Ease::OutQuad;
    default:
      return engine::tween::Ease::InSine;
  }
}

void SpaBubble::Slide() {
  // Cleared before the tween starts, so hits during the slide keep fading the bubble but cannot
  // start a second one.
  _canMove = false;
  // Used as both distance and duration: a drop of 0.3 takes 0.3 seconds.
  const float d = engine::Random::Range(0.1f, 0.5f);
  engine::Transform* t = transform();
  // The tween may outlive the bubble, so the callback holds a Ref and checks it before use.
  const engine::Ref<SpaBubble> self(this);
  engine::tween::LocalMoveY(t, t->localPosition().y - d,
                            {.duration = d, .ease = SlideEase(engine::Random::Range(0, 3)), .onComplete = [self] {
                               SpaBubble* bubble = self.Get();
                               if (!bubble) return;
                               // Listeners run while _die is not yet set by this slide and before
                               // the object is deactivated.
                               bubble->OnDie.Invoke(bubble);
                               bubble->_die = true;
                               bubble->gameObject()->SetActive(false);
                             }});
}

}  // namespace Game::Quilvara::Scripts::Spa
