// TempHeartUI: the decoration panel's heart counter and its payment effect.
//
// The counter shows `_heart`, which Refresh takes from the panel's working count.
// SpendHeart(count, box, done) pays: heart k leaves k x 0.05 s after the call
// (unscaled time); the first one shows the counter sparkle with "contents_purchase";
// each one counts the shown figure down by 1 and flies from the counter's icon to
// the box's price tag "contents_p_price_tag" (x - 0.15, y + 0.2; heart_flight.h).
// When the count-th heart has landed, `done` runs. A count of 0 or less is done at
// once. Every timer and flight is bound to this counter. Main thread.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "engine/ui/world_text.h"

namespace Game::Quilvara::Reward {

class TempRewardScene;

class TempHeartUI : public engine::Component {
 public:
  using Action = std::function<void()>;

  static constexpr float kHeartInterval = 0.05f;

  engine::Ref<TempRewardScene> _tempRewardScene;
  engine::Ref<engine::ui::WorldText> _textHeart;
  engine::Ref<engine::GameObject> objHeart;       // the counter's heart icon
  engine::Ref<engine::GameObject> prefabSparkle;  // shown at the icon when a payment starts
  engine::Ref<engine::GameObject> prefabHeart;    // one flying heart

  // The shown count = the panel's working count (the argument has no effect).
  void Refresh(bool useEffect = false);
  void SpendHeart(int count, engine::Transform* box, Action callback);
  int ShownHeart() const { return _heart; }
  void SetShownHeart(int value);

 private:
  void Launch(int k, int count, engine::Vector3 end);
  void Landed(int count);

  int _heart = 0;
  int _landed = 0;
  Action _done;
};

}  // namespace Game::Quilvara::Reward
