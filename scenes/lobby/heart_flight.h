// The flight of purchase hearts in the lobby, shared by the content buttons and
// the decoration shop: the one-shot sparkle at the counter when a payment starts,
// and one heart flying from the counter to what is bought.
//
// A heart is a copy of `prefab` placed at `start` at scale 1; over 0.3 s it shrinks
// to 0.3 (Linear) while moving in world x (OutQuad) and in world y (InQuad) to
// `end`; then it is destroyed and `landed` runs. The flight is a tween of the
// heart, so it ends quietly with it; callers bind `landed` to their owner.
#pragma once

#include <functional>

#include "engine/core/core.h"

namespace Game::Quilvara::Scripts::Lobby {

inline constexpr float kHeartFlightSeconds = 0.3f;

// Sound "contents_purchase" and a copy of `prefab` at `at`, removed after 1 s.
// Nothing without a template.
void ShowPurchaseSparkle(const engine::GameObject* prefab, engine::Vector3 at);

// Launches one heart; without a template it logs once and lands at once.
void FlyHeart(const engine::GameObject* prefab, engine::Vector3 start, engine::Vector3 end,
              std::function<void()> landed);

}  // namespace Game::Quilvara::Scripts::Lobby
