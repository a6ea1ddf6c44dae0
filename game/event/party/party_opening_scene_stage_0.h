// PartyOpeningScene_Stage_0: the invitation. The cut scene's princess (a plain
// skeleton with a skin per race, not the princess rig) walks in, the mini
// companion greets her and gives her the invitation (step 0); the invitation
// popup opens, the companion rises in from below and talks, then cheers, and the
// stage ends (step 1). Every row starts from the end of the one before (a move,
// an animation, a narration or a sound). An animation the skeleton lacks, or a
// narration or sound that does not start, is logged and counts as ended, so the
// cut scene never stalls. The popup stays open; the scene change ends it.
//
// Every continuation is bound to this stage and does nothing once it is gone or
// stopped (Stop, run when the scene is left). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/track_entry.h"
#include "game/frame/game_stage.h"
#include "game/frame/reward/game_popup.h"
#include "game/frame/reward/tuffaloo.h"

namespace Game::Quilvara::Scripts::Party {

class PartyOpeningScene_Stage_0 : public Tavoli::Quilvara::Scripts::Common::GameStage {
 public:
  static constexpr const char* kPopupName = "Popup";
  static constexpr float kWalkX = -1.37f;
  static constexpr float kWalkSeconds = 2.0f;
  static constexpr float kCompanionStartY = -7.0f;
  static constexpr float kCompanionSlideSeconds = 0.7f;

  // Scene data.
  engine::Ref<engine::SkeletonAnimation> character;      // the cut scene's princess
  engine::Ref<engine::SkeletonAnimation> tuffaloo_mini;  // the small companion with the invitation
  engine::Ref<Tavoli::Quilvara::Scripts::Common::Tuffaloo> tuffaloo;
  // The stage's child "Popup", found at Init.
  engine::Ref<Tavoli::Quilvara::Scripts::Common::GamePopup> _popup;

  void Init() override;
  void StartStep(int step);
  // The princess skeleton's animation events; none of them does anything.
  void CharacterHandleEvent(engine::skeleton::TrackEntry* trackEntry, const engine::skeleton::SkeletonEvent& e);

  // No further row starts (the scene is being left).
  void Stop();
  bool IsStopped() const { return _stopped; }

 private:
  using Action = std::function<void()>;
  // `fn` run on this stage while it exists and is not stopped.
  Action Next(std::function<void(PartyOpeningScene_Stage_0&)> fn);
  void Step0Row(int row);
  void Step1Row(int row);
  bool _stopped = false;
};

}  // namespace Game::Quilvara::Scripts::Party
