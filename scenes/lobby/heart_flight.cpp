/*
 * Spawns the short-lived copies seen during a purchase and settles their removal as they are made:
 * the sparkle by a delayed Destroy, the heart by the completion of its sequence. Nothing is kept
 * here between calls, so several hearts can fly together, each with its own callback.
 */
#include "scenes/lobby/heart_flight.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/key_sound.h"

namespace Game::Quilvara::Scripts::Lobby {

namespace tw = engine::tween;

void ShowPurchaseSparkle(const engine::GameObject* prefab, engine::Vector3 at) {
  if (!prefab) return;
  Tavoli::Quilvara::Scripts::Common::PlayKeySound("contents_purchase");
  if (engine::GameObject* effect = engine::Instantiate(prefab, at, engine::Quaternion::Identity())) {
    effect->SetActive(true);
    engine::Destroy(effect, 1.0f);
  }
}

void FlyHeart(const engine::GameObject* prefab, engine::Vector3 start, engine::Vector3 end,
              std::function<void()> landed) {
  engine::GameObject* heart = prefab ? engine::Instantiate(prefab, start, engine::Quaternion::Identity()) : nullptr;
  if (!heart) {
    // Without a heart to fly the payment still has to end: it lands at once.
    engine::LogWarningOnce("lobby:heart", "GAME: lobby: no heart template; hearts land at once");
    // Runs before FlyHeart returns, so whatever `landed` touches must be ready before the call.
    if (landed) landed();
    return;
  }
  heart->SetActive(true);
  engine::Transform* ht = heart->transform();
  ht->SetLocalScale({1, 1, 1});  // the flight starts at scale 1
  engine::Ref<engine::GameObject> flying(heart);
  // Append and the two Joins share one 0.3 s span, and the differing eases bend the path: halfway,
  // at 0.15 s, x has covered 75% of its way, y 25%, and the scale is 0.65. z is not tweened.
  tw::Tweens()
      .Sequence({.target = engine::Ref<engine::Object>(ht),
                 .onComplete =
                     [flying, landed = std::move(landed)] {
                       if (engine::GameObject* h = flying.Get()) engine::Destroy(h);
                       if (landed) landed();
                     }})
      .Append(tw::Scale(ht, 0.3f, {.duration = kHeartFlightSeconds, .ease = tw::Ease::Linear}))
      .Join(tw::MoveX(ht, end.x, {.duration = kHeartFlightSeconds, .ease = tw::Ease::OutQuad}))
      .Join(tw::MoveY(ht, end.y, {.duration = kHeartFlightSeconds, .ease = tw::Ease::InQuad}));
}

}  // namespace Game::Quilvara::Scripts::Lobby
