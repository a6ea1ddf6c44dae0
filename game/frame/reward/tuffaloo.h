// Tuffaloo: the companion inside a stage. It pops up, talks while a narration
// plays and then either leaves (InGameShow: hidden with its idle animation set)
// or stays idling (InGameClear). Its animations are GameData::aniPrefix (the
// running scene's folder) + "appear", "talk", "out", "idle" on track 0.
//
// A narration that does not start (a key missing from the scene's sound sheet)
// counts as ended in the next frame, with a log line, so the stage never stalls;
// a playing narration ends when the sound manager reports it. An animation the
// skeleton lacks is logged and counts as completed at once. Every step after the
// first runs from a skeleton or sound callback bound to this component, so
// nothing runs once it is gone. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/frame/game_data.h"

namespace Tavoli::Quilvara::Scripts::Common {

class Tuffaloo : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Ref<engine::SkeletonAnimation> spineTuffaloo;

  // The companion's skin for the race.
  void Init(GameData::ERaceType race);
  // Shown at scale 1, appears, talks during `narration`; at its end
  // "hair_1_tuffaloo_disappear", `reverseStart`, "out"; then hidden, idle set,
  // `callback`. Both callbacks may be empty.
  void InGameShow(const std::string& narration, Callback reverseStart, Callback callback);
  // Shown (scale kept), appears, talks during `narrKey`; at its end `callback`,
  // then idles looping, still shown.
  void InGameClear(Callback callback, const std::string& narrKey);

 private:
  // Shows the companion, plays the appear sound and animation, then talks during
  // `narration` and runs `ended` when the narration is over.
  void AppearAndTalk(const std::string& narration, Callback ended);
};

// Builds the skeleton when it has not woken yet and sets the race's companion skin.
void BuildAndSkin(engine::SkeletonAnimation* spine, GameData::ERaceType race);

// Plays `name` on track 0 of `spine` and runs `next` when it completes (at once,
// after the log line, when the skeleton cannot play it). `next` must be bound to
// its owner.
void PlayThen(engine::SkeletonAnimation* spine, const std::string& name, std::function<void()> next);

// Plays the narration `key` and runs `ended` (bound to its owner) when it ends;
// a narration that does not start ends in the next frame, with a log line.
void PlayNarrationThen(const std::string& key, std::function<void()> ended);

}  // namespace Tavoli::Quilvara::Scripts::Common
