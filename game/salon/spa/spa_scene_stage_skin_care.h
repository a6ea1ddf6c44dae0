// SpaScene_Stage_SkinCare: the spa's skin-care stage. On a skeletal princess of
// its own, her face filling the screen, the child wipes three doodles off with a
// cleansing pad, dabs ointment on seven pimples, makes a face pack in the bowl
// popup (flower, potion, 5 s of stirring against the gauge), scoops and spreads
// the pack, peels the dried sheet off, drips three drops of essence and rolls
// them in; the companion, 5 hearts and the thank-you popup end it.
//
// Steps 0 to 12 run in order (`_curretnStep` starts at -1; a repeat is
// ignored); each starts from the end of the previous one's last tween,
// animation or delay. Step 2 sets GameData::isCharacterChange, so the spa scene
// washes the shared princess's makeup off when it is left. The input manager's
// movable boundary is set in the mixing step only. Every delayed step, tween
// and sound callback holds a Ref to the stage. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/frame/reward/game_popup.h"
#include "game/frame/rotate_guide.h"
#include "game/frame/scratch.h"
#include "game/salon/common/mini_game_stage.h"
#include "module/input/user_input.h"

namespace Game::Quilvara::Scripts::Spa {

class SpaScene_Stage_SkinCare : public MiniGame::MiniGameStage {
 public:
  using Scratch = Tavoli::Quilvara::Scripts::Common::Scratch;
  using GamePopup = Tavoli::Quilvara::Scripts::Common::GamePopup;
  using RotateGuide = Tavoli::Quilvara::Scripts::Common::RotateGuide;
  using UserInput = Pavix::Module::Input::UserInput;

  static constexpr int kDoodles = 3;
  static constexpr int kPimples = 7;
  static constexpr int kDrops = 3;
  static constexpr int kHearts = 5;
  static constexpr float kDoodleStep = 0.01f;     // alpha off a doodle per drag frame
  static constexpr float kDoodleFloor = 0.3f;     // below it the doodle fades out by itself
  static constexpr float kGaugeWidth = 3.69f;     // the gauge bar's full width
  static constexpr float kGaugeHeight = 0.44f;
  static constexpr float kMixAnimation = 5.33f;   // the bowl's "mix" time at a full gauge
  static constexpr float kPeelShare = 0.8f;       // share of "off" past which the sheet comes away
  static constexpr float kPeelPerUnit = 0.4f;     // track seconds per unit dragged to the left
  static inline const engine::Vector3 kToolByDab{1.056f, 0.617f, 0.0f};  // where a finished tool rests

  // --- Scene data ---
  // The stage's own princess (a skeleton, not the rig; hides the base's field).
  engine::Ref<engine::SkeletonAnimation> character;
  std::vector<engine::Ref<engine::Collider2D>> ointmentColliders;  // "0".."6", each with its hidden dab
  engine::Ref<GamePopup> popup;                                    // the bowl's close-up
  engine::Ref<engine::GameObject> attachFace;                      // holder on her face
  std::vector<engine::Ref<engine::Collider2D>> essenceColliders;   // children "Spine" and "Guide"
  std::string spaAniPrefix = "01_skincare/";

  // --- Run state and found objects ---
  int _curretnStep = -1;
  engine::Ref<GroupTouchGuide> _groupTouchGuide;
  engine::Ref<RotateGuide> _rotateGuide;
  engine::Ref<TouchDragObject> _cleansinggPad;
  engine::Ref<engine::SpriteRenderer> _cleansingAfter;
  engine::Ref<engine::Collider2D> _cleansingCollider;
  std::vector<engine::Ref<engine::Collider2D>> _doodleColliders;
  float _doodleAlphaSum = 3.0f;
  engine::Ref<TouchDragObject> _ointmentTube;
  engine::Ref<engine::Collider2D> _tubeCollider;
  int _ointmentCnt = 0;
  engine::Ref<TouchDragObject> _flowerPlate;
  engine::Ref<engine::Collider2D> _bowlCollider;
  engine::Ref<engine::SkeletonAnimation> _bowlBack;
  engine::Ref<engine::SkeletonAnimation> _bowlFront;
  engine::Ref<TouchDragObject> _magicPotion;
  engine::Ref<TouchDragObject> _spatula;
  engine::Ref<engine::SpriteRenderer> _spatulaPack;
  engine::Ref<engine::GameObject> _gauge;
  engine::Ref<engine::SpriteRenderer> _gaugeStick;
  float _dragTime = 0.0f;
  float _maxDragTime = 5.0f;
  engine::Ref<engine::GameObject> _gaugeParticle;
  engine::Ref<engine::SpriteRenderer> _packGuide;
  engine::Ref<Scratch> _packScratch;
  engine::Ref<engine::SkeletonAnimation> _packAfter;
  engine::Vector3 _packPressPosition{};
  engine::Vector3 _packPosition{};
  float _packAniTime = 0.0f;
  engine::RoutineHandle _cPackGuide;
  engine::Ref<TouchDragObject> _pipette;
  engine::Ref<engine::Collider2D> _pipetteCollider;
  int _essenceCnt = 0;
  std::vector<engine::Ref<engine::SkeletonAnimation>> _essenceSpines;
  engine::Ref<TouchDragObject> _roller;
  engine::Ref<engine::Collider2D> _rollerCollider;
  float _essenceMoveAniDuration = 0.0f;

  void Init() override;
  void StartStep(int step) override;
  void Update() override;
  void OnPress(TouchDragObject* input) override;
  void OnDrag(TouchDragObject* input) override;
  void OnRelease(TouchDragObject* input) override;
  bool IsDressUpStage() const override { return false; }

  // The dried pack's own touch target (step 8).
  void OnPackPress(UserInput* input);
  void OnPackDrag(UserInput* input);
  void OnPackRelease(UserInput* input);
  // The cleansing step's idle: "scratch" once, then "idle_01" four times, again.
  void IdleAni();
  // The pack layer is spread far enough.
  void OnScrachComplete();
  // The peel hint: every 4 s the sheet lifts a little at its corner.
  engine::Routine CPackGuide();

  // The princess's animation spaAniPrefix + `name` on track 0.
  void PlayPrincess(const std::string& name, bool loop, Action callback = {});
  bool PrincessPlays(const std::string& name) const;
  // The slot's colour alpha on the princess (0 without the slot).
  float SlotAlpha(const std::string& slot) const;

 private:
  void FindObjects();
  // The tool slides in to local x `x` after `delay`; at its end `arrived`.
  void BringIn(TouchDragObject* tool, float x, float delay, Action arrived, const std::string& sound = kToolInSound);
  // The tool armed (touch scale 1.2) and added to the idle hint.
  void ArmAndHint(TouchDragObject* tool);
  // The tool slides out (after `delay`); at its end `gone`.
  void SendOut(engine::GameObject* tool, float delay, Action gone);
  void ShowDoodles();
  void StartCleansing();
  void StartPimples();
  void StartFlower();
  void StartMixing();
  void StartScooping();
  void StartSpreading();
  void StartPeeling();
  void StartPipette();
  void StartRoller();
  void StartEnding();
  void WipeDoodles(TouchDragObject* pad);
  void DabPimples();
  void DropOnBowl(TouchDragObject* tool);
  void Stir();
  void Scoop();
  void TakeEssence();
  void DripEssence();
  void RollEssence();
  void EndPeel(float t);
  // The current entry of track 0 of `spine` (null when it has none).
  static engine::skeleton::TrackEntry* Current(const engine::SkeletonAnimation* spine);

  bool _mixDone = false;
  engine::Ref<engine::GameObject> _mixEffect;
};

// Registers the stage and its fields (called by RegisterSpaTypes).
void RegisterSkinCareStage(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Spa
