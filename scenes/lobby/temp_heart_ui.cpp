/*
 * Plays a heart payment as delayed launches and flights, and reports back when the last one has
 * landed. SpendHeart stores the callback and resets _landed, Launch lowers the shown figure as a
 * heart leaves, and Landed counts the arrivals. One payment owns _done and _landed, so a second
 * SpendHeart before the first ends would overwrite them; the panel's TryBuy holds it back with its
 * _paying flag.
 */
#include "scenes/lobby/temp_heart_ui.h"

#include <string>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/tween/tween_manager.h"
#include "scenes/lobby/heart_flight.h"
#include "scenes/lobby/temp_reward_scene.h"

namespace Game::Quilvara::Reward {

namespace {
const engine::Vector3 kTagOffset{-0.15f, 0.2f, 0.0f};
}  // namespace

void TempHeartUI::SetShownHeart(int value) {
  _heart = value;
  if (auto* t = _textHeart.Get()) t->text = std::to_string(_heart);
}

void TempHeartUI::Refresh(bool) {
  if (TempRewardScene* panel = _tempRewardScene.Get()) SetShownHeart(panel->heart);
}

void TempHeartUI::SpendHeart(int count, engine::Transform* box, Action callback) {
  _done = std::move(callback);
  _landed = 0;
  if (count <= 0) {
    if (Action done = std::move(_done)) done();
    return;
  }
  engine::Transform* tag = box ? box->Find("contents_p_price_tag") : nullptr;
  if (!tag) tag = box;
  const engine::Vector3 end = (tag ? tag->position() : transform()->position()) + kTagOffset;
  // With a count of 3 the launches come at 0, 0.05 and 0.1 s. `end` is fixed before the first, so
  // a box that moves later isn't followed.
  for (int k = 0; k < count; ++k)
    engine::tween::Tweens().DelayedCall(static_cast<float>(k) * kHeartInterval,
                                        engine::BindTo(this, [this, k, count, end] { Launch(k, count, end); }),
                                        /*unscaled*/ true);
}

void TempHeartUI::Launch(int k, int count, engine::Vector3 end) {
  engine::GameObject* icon = objHeart.Get();
  const engine::Vector3 start = icon ? icon->transform()->position() : transform()->position();
  if (k == 0) Scripts::Lobby::ShowPurchaseSparkle(prefabSparkle.Get(), start);
  SetShownHeart(_heart - 1);
  Scripts::Lobby::FlyHeart(prefabHeart.Get(), start, end, engine::BindTo(this, [this, count] { Landed(count); }));
}

void TempHeartUI::Landed(int count) {
  if (++_landed != count) return;
  // Moved to a local first so that the callback may start a new payment, which assigns _done.
  if (Action done = std::move(_done)) done();
}

}  // namespace Game::Quilvara::Reward
