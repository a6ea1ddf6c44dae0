// NailStage: what the manicure and accessory stages of the nail salon share on
// top of the mini-game pattern: the shared hand and its fingers, the step guard
// (`_curretnStep` starts at -1; a repeat of the current step is ignored), one
// drag proxy dressed per pick, the drop guides that fade in on a pick, and the
// flight of a proxy onto a nail.
//
// A proxy that is not carried waits at (-12, 0, 0) with scale 1 and no
// rotation. The nail stages count no change of the princess and use the heart
// rule without the chain test. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "game/salon/common/mini_game_stage.h"
#include "game/salon/nail/nail_scene_finger.h"

namespace Game::Quilvara::Scripts::Nail {

class NailStage : public MiniGame::MiniGameStage {
 public:
  // A proxy's flight onto a nail or a place on the hand.
  static constexpr float kFlightSeconds = 0.3f;
  static constexpr float kFlightPower = 1.0f;
  // A guide revealed on a pick.
  static constexpr float kGuideFadeSeconds = 0.5f;

  engine::Ref<engine::SpriteRenderer> hand;  // the shared hand
  int _curretnStep = -1;
  std::vector<engine::Ref<NailScene_Finger>> _fingers;
  engine::Vector3 _selectOriginStickerScale{1.0f, 1.0f, 1.0f};
  std::string _stickerName;

  bool IsDressUpStage() const override { return false; }

  // The step guard: false for a repeat of the current step; else it becomes current.
  bool EnterStep(int step);
  // The companion's and the popup's skins by race.
  void InitCompanion();
  // `_fingers` from the hand.
  void FindFingers();
  // A proxy child of this stage by path, armed with this stage's callbacks
  // (null, logged, when absent).
  TouchDragObject* ArmProxyChild(const char* path);
  // The common start of a pick: PickSticker and the bar picture's scale kept.
  void BeginPick(StickerBase* sticker);
  // A sticker of a kind this stage does not take: shown again, idle again.
  void RefusePick(StickerBase* sticker);
  // The proxy parked with scale 1 and no rotation.
  void ParkFlat(TouchDragObject* proxy) const;
  // The proxy turns to the nail's world rotation and jumps onto it (0.3 s,
  // Linear), its scale set to `nailScaleTimes` times the nail's world scale;
  // `landed` when the jump ends (bound to this stage).
  void FlyOntoNail(TouchDragObject* proxy, NailScene_Finger* finger, float nailScaleTimes, Action landed);
  // The finger whose index is the digit at `digitAt` of `objectName`; null otherwise.
  NailScene_Finger* FingerByName(const std::string& objectName, size_t digitAt) const;
  // The finger by index; null outside the hand.
  NailScene_Finger* FingerAt(int index) const;
  // Back to the bar after a hit: the sticker pops in, then idle again.
  virtual void RegenSticker(TouchDragObject* sticker) { ReturnAfterHit(sticker); }

  static void SetAlpha(engine::SpriteRenderer* renderer, float alpha);
  // A guide on a pick: activated when inactive; a guide at alpha exactly 1
  // then fades in from 0 (one that has taken an item stays transparent).
  static void RevealGuide(engine::SpriteRenderer* guide);
  // A guide's tweens killed and its alpha 0 at once.
  static void ClearGuide(engine::SpriteRenderer* guide);
  // The child of `parent` at `path`, or null.
  static engine::GameObject* ChildAt(engine::GameObject* parent, const char* path);
};

}  // namespace Game::Quilvara::Scripts::Nail
