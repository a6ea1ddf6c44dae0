// PartyScene_Stage_0: the walk-in. The dressed princess stands small and far
// off (scale 0.1 at local (0, 1.9, 1), behind the walk-in effect), idles a
// second, then walks towards the runway: over 6 s she grows to 0.2 and comes
// down to local y 0.1 while seven footsteps sound. The stage ends 5 s into the
// walk, and only in the party scene, so the white fade to the runway covers the
// rest of it. A princess holding a hand item from the dressing room shows no
// bare right hand. A repeated step is ignored. The footsteps are a routine of
// this stage: they stop with it (its deactivation at the switch to the runway,
// or the scene's MoveScene). Main thread only.
#pragma once

#include "engine/core/routine.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::Party {

class PartyScene_Stage_0 : public MiniGame::MiniGameStage {
 public:
  static constexpr const char* kPartyScene = "12.QV_Party";
  static constexpr const char* kAniPrefix = "game07_party/02_cutscene/";
  static constexpr int kWalkEffect = 2;
  static constexpr int kSortingOrder = 2;
  static constexpr engine::Vector3 kStartScale{0.1f, 0.1f, 1.0f};
  static constexpr engine::Vector3 kStartPosition{0.0f, 1.9f, 1.0f};
  static constexpr engine::Vector3 kEndScale{0.2f, 0.2f, 0.2f};
  static constexpr float kEndY = 0.1f;
  static constexpr float kWalkSeconds = 6.0f;
  static constexpr float kIdleSeconds = 1.0f;
  static constexpr float kEndAfter = 5.0f;
  static constexpr int kFootsteps = 7;
  static constexpr float kFirstStep = 0.1f;
  static constexpr float kStepGap = 0.9f;

  int _curretnStep = -1;

  void Init() override;
  void StartStep(int step) override;
  // Seven footsteps, 0.9 s apart, the first 0.1 s after the start.
  engine::Routine CPlaySoundFootStep();

  // A hand item in the arm's slot "item" empties the bare hand "pri_hand_r"
  // (the runway stage does the same).
  static void HideBareHandUnderItem(Character* princess);
};

}  // namespace Game::Quilvara::Scripts::Party
