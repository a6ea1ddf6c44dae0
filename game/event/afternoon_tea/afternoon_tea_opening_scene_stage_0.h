// AfternoonTeaOpeningScene_Stage_0: the message. The cut scene's princess (a
// plain skeleton with a skin per race, not the princess rig) hums with the
// companion (step 0); 2 s later her phone rings, the chat with her friend opens
// in the message popup and plays, the popup closes, she cheers and the companion
// answers, and the stage ends (step 1). Each row of step 1 starts at the end of
// an animation of the one before; sounds and narrations only play. An animation
// the skeleton lacks is logged and counts as ended, so the cut scene never
// stalls. The chat skeleton's events (HandleEvent) put the two profile pictures
// in and time the message sounds.
//
// Every continuation, the delayed message sounds included, is bound to this
// stage and does nothing once it is gone or stopped (Stop, run when the scene
// is left). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite_atlas.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/track_entry.h"
#include "game/frame/game_stage.h"
#include "game/frame/reward/game_popup.h"
#include "game/frame/reward/tuffaloo.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

class AfternoonTeaOpeningScene_Stage_0 : public Tavoli::Quilvara::Scripts::Common::GameStage {
 public:
  static constexpr const char* kPopupName = "Popup";
  static constexpr float kStep0Seconds = 2.0f;
  // The message sounds after the first and the second "profile_friend_on".
  static constexpr float kFirstMessageDelay = 2.0f;
  static constexpr float kSecondMessageDelay = 2.5f;

  // Scene data; neither atlas nor particleList is used by this stage.
  std::shared_ptr<engine::SpriteAtlas> atlas;
  std::vector<engine::Ref<engine::GameObject>> particleList;
  engine::Ref<engine::SkeletonAnimation> character;  // the cut scene's princess
  engine::Ref<Tavoli::Quilvara::Scripts::Common::Tuffaloo> tuffaloo;
  // Found at Init: the stage's child "Popup" and the chat on its popup body.
  engine::Ref<Tavoli::Quilvara::Scripts::Common::GamePopup> _popup;
  engine::Ref<engine::SkeletonAnimation> _popupSkeleton;
  int _eventCnt = 0;  // "profile_friend_on" events seen

  void Init() override;
  // Steps 0 and 1; a repeat of the current step or a step after it is ignored.
  void StartStep(int step);
  // The chat skeleton's animation events.
  void HandleEvent(engine::skeleton::TrackEntry* trackEntry, const engine::skeleton::SkeletonEvent& e);

  // No further row starts (the scene is being left).
  void Stop();
  bool IsStopped() const { return _stopped; }
  int CurrentStep() const { return _currentStep; }

 private:
  using Action = std::function<void()>;
  // `fn` run on this stage while it exists and is not stopped.
  Action Next(std::function<void(AfternoonTeaOpeningScene_Stage_0&)> fn);
  void Step1Row(int row);
  void ListenToChat();
  engine::SkeletonAnimation* CompanionSpine() const;
  int _currentStep = -1;
  bool _stopped = false;
  bool _listening = false;
};

}  // namespace Game::Quilvara::Scripts::AfternoonTea
