// HeartEffect: the heart reward a stage plays at its end.
//
// CGet(count, callback) is a routine the caller starts on a component of its
// own (stage->StartCoroutine(effect->CGet(5, done))), so it stops with the
// caller. Its first step stores the new total ("qv_heart", at most 999) before
// any heart moves, so hearts won stay won when the scene is left during the show;
// in the seven content scenes it also logs "coin_gain_<content>". Then heart i
// flies out to middleDests[i] (0.15 s apart, 0.075 s above 14 hearts) and bobs
// there; once every heart has arrived and 0.8 s have passed, the hearts fly one
// by one into `dest`, each arrival hiding its heart, counting `heartText` up by
// one and squashing the counter; the callback runs when the last squash has
// ended. The counter counts from the total read at the start, uncapped.
//
// At most min(count, hearts, middle points) hearts fly; the full count is stored
// either way. CGet(0) stores nothing, logs the event and calls back in the frame
// after it starts. `_getCount` (hearts out and not yet done at the counter) is
// kept across calls. The hearts end hidden at the counter; the scene places them
// again (active, at their start) before a further reward on the same effect.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace engine::ui {
class Text;
class WorldText;
}

namespace Tavoli::Quilvara::Scripts::Common {

class HeartEffect : public engine::Component {
 public:
  using Callback = std::function<void()>;

  std::vector<engine::Ref<engine::GameObject>> hearts;       // the hearts that fly
  std::vector<engine::Ref<engine::Transform>> middleDests;   // where heart i gathers and bobs
  engine::Ref<engine::GameObject> dest;                      // the counter icon
  engine::Ref<engine::ui::Text> heartText;                   // the counter's number
  engine::Ref<engine::ui::WorldText> heartWorldText;         // or a counter on the map, counted the same

  static constexpr float kInterval = 0.15f;
  static constexpr float kFastInterval = 0.075f;  // for rewards above kFastAbove hearts
  static constexpr int kFastAbove = 14;
  static constexpr float kGatherPause = 0.8f;

  // The reward routine; `callback` may be empty.
  engine::Routine CGet(int count, Callback callback);
  // Flies `obj` (one of `hearts`) out to its middle point, then bobs it there.
  void MoveHeart_0(engine::GameObject* obj);
  // Flies `obj` into the counter: hidden on arrival, counter up, squash.
  void MoveHeart_1(engine::GameObject* obj);

  // The analytics event of a reward in the scene `sceneName`; empty for none.
  static std::string CoinGainEvent(const std::string& sceneName);

  int getCount() const { return _getCount; }

 private:
  // One phase: the first `flying` hearts set off `interval` apart (out to their
  // middle points, or into the counter), then the wait until all are through.
  static engine::Routine CFly(engine::Ref<HeartEffect> self, bool toCounter, int flying, float interval);
  int IndexOf(const engine::GameObject* obj) const;
  void ShowCounter();

  int _getCount = 0;
  int _tempHeart = 0;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
