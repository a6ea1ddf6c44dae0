// SpaScene_Stage_HairCare: the spa's hair-care stage (stages[1], every second
// visit). On a skeletal princess of its own the child, one tool at a time:
//   0  the flower crown is shown; 1 s later
//   1  pulls the crown off her hair and throws it into the bin;
//   2  combs the hair three times (the princess is marked changed here, so the
//      scene gives the shared princess her default hair back on leaving);
//   3  rubs the shampoo ball over the hair until every foam bubble shows;
//   4  holds the spraying shower head over the foam until every bubble popped;
//   5  taps the cream jar and spreads the cream on the close-up popup, which
//      wraps the hair in a towel and closes;
//   6  drops the steamer on its outline;
//   7  blows the dryer over the hair for 4 s in all;
//   8  rubs the essence over the hair for 3 s of moving;
//   9  the ending: the companion, 5 hearts, the thank-you popup, clearStage.
// Each step starts from the end of the previous one's last tween, animation or
// delay; there is no way back and a request for the current step is ignored.
//
// Tools come in with UISetter::ObjectIn and go out with ObjectOut; an armed tool
// is the stage's only touch target, with the idle hint on it; every press pauses
// the hint and every release plays it again. The princess's animations are
// spaAniPrefix + name. Every tween, animation and timer callback holds a Ref to
// the stage and does nothing once it is gone or its scene stopped it. Main
// thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/animation_curve.h"
#include "game/frame/draw_bezier.h"
#include "game/frame/reward/game_popup.h"
#include "game/frame/scratch.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::Spa {

class SpaBubble;

class SpaScene_Stage_HairCare : public MiniGame::MiniGameStage {
 public:
  using DrawBezier = Tavoli::Quilvara::Scripts::Common::DrawBezier;
  using GamePopup = Tavoli::Quilvara::Scripts::Common::GamePopup;
  using Scratch = Tavoli::Quilvara::Scripts::Common::Scratch;

  static constexpr int kBrushStrokes = 3;
  static constexpr float kDrySeconds = 4.0f;
  static constexpr float kEssenceSeconds = 3.0f;
  static constexpr float kCrownPullDistance = 1.0f;
  static constexpr int kHearts = 5;
  static constexpr int kHoseResolution = 500;

  // --- Scene data (atlas, particleList, tuffaloo, tuffalooPopup and
  // heartEffect are the base's) ---
  engine::Ref<engine::SkeletonAnimation> character;  // the stage's own princess
  engine::Ref<engine::GameObject> attachHair;        // crown, bubbles, steamer outline
  engine::tween::AnimationCurve steamerOutCurve;     // the steamer's way out
  std::string spaAniPrefix = "02_haircare/";

  // --- Run state and the objects Init finds (`_isGrap`, the base's: in step 1
  // the crown is off the hair, in step 5 the cream is held) ---
  int _curretnStep = -1;
  engine::Ref<GroupTouchGuide> _groupTouchGuide;
  engine::Ref<TouchDragObject> _wreath;
  engine::Ref<engine::GameObject> _trash;
  engine::Vector3 _wreathPressPosition{};
  engine::Ref<TouchDragObject> _brush;
  engine::Ref<engine::Collider2D> _hairCollider;
  bool _isBrushing = false;
  int _brushCnt = 0;
  engine::Ref<TouchDragObject> _showerBall;
  engine::Ref<engine::Collider2D> _showerBallCollider;
  std::vector<engine::Ref<engine::Collider2D>> _bubbles;
  int _bubbleCnt = 0;
  engine::Ref<engine::GameObject> _showBallParticle;
  engine::Ref<engine::GameObject> _bubbleParticle;
  engine::Ref<TouchDragObject> _showerHead;
  engine::Ref<engine::GameObject> _showerParticle;
  engine::Ref<DrawBezier> _showDrawBezier;
  engine::Ref<engine::Transform> _showHeadBezierPoint;
  engine::Ref<engine::Transform> _showHeadLinePos;
  engine::Ref<GamePopup> _popup;
  engine::Ref<TouchDragObject> _creamCase;
  engine::Ref<TouchDragObject> _creamMass;
  engine::Ref<Scratch> _treatmentScratch;
  engine::Ref<engine::SpriteRenderer> _treatmentGuide;
  engine::Ref<TouchDragObject> _steamer;
  engine::Ref<engine::SpriteRenderer> _steamerGuide;
  engine::Ref<DrawBezier> _steamerDrawBezier;
  engine::Ref<engine::Transform> _steamerBezierPoint;
  engine::Ref<engine::Transform> _steamerLinePos;
  engine::Ref<TouchDragObject> _dryer;
  engine::Ref<engine::SkeletonAnimation> _dryerSpine;
  float _dryerTime = 0.0f;
  bool _isDry = false;
  engine::Ref<engine::GameObject> _dryerParticle;
  engine::Ref<engine::GameObject> _waterParticle;
  engine::Ref<TouchDragObject> _essence;
  float _essenceTime = 0.0f;

  void Init() override;
  bool IsDressUpStage() const override { return false; }
  void StartStep(int step) override;
  void OnPress(TouchDragObject* input) override;
  void OnDrag(TouchDragObject* input) override;
  void OnRelease(TouchDragObject* input) override;
  void Update() override;

  // The scratching idle: "scratch" once, then "idle_01" four times, again.
  void IdleAni();
  void OnDieBubble(SpaBubble* bubble);
  void OnScrachComplete();
  void CheckDrying();

  // The water-drop slots the rinse and the drying fade (front 0..6, back 0..2,
  // back drying 0..6).
  static std::vector<std::string> RinseDropSlots();
  static std::vector<std::string> DryingDropSlots();

 private:
  using Action = std::function<void()>;
  // `fn` on this stage while it exists and its scene has not stopped it.
  Action On(std::function<void(SpaScene_Stage_HairCare&)> fn);
  engine::GameObject* Child(engine::GameObject* root, const std::string& path) const;
  template <class T>
  engine::Ref<T> Found(engine::GameObject* root, const std::string& path) const;

  // The princess plays spaAniPrefix + name on track 0; `done` at each completion.
  void PlayPrincessSpine(const std::string& name, bool loop, Action done = {});
  bool PrincessPlays(const std::string& name) const;
  // The tool armed (callbacks, touch scale), its input on, hinted.
  void Arm(TouchDragObject* tool, float scale);
  // Its input off, out of the hint, the hint paused.
  void Disarm(TouchDragObject* tool);
  // Slides out to local x 10 after `delay`, then `then`.
  void Leave(engine::GameObject* tool, float delay, Action then);
  // The shower head's and the steamer's miss: home on a curve, then a shake.
  void ComeBackAndShake(TouchDragObject* tool);
  void SetDropAlpha(const std::vector<std::string>& slots, float alpha);
  // The dryer body faces the hair: mirrored left of the middle.
  void DryerSide();
  bool OverHair(TouchDragObject* tool) const;

  void PressWreath(TouchDragObject* input);
  void DragWreath(TouchDragObject* input);
  void ReleaseWreath(TouchDragObject* input);
  void DragBrush(TouchDragObject* input);
  void PressBall();
  void DragBall();
  void ReleaseBall();
  void PressShower();
  void ReleaseShower();
  void PressCreamCase();
  void ReleaseSteamer();
  void SteamerLanded();
  void PressDryer();
  void DragDryer();
  void ReleaseDryer();
  void PressEssence();
  void DragEssence();
  void ReleaseEssence();
  void Ending();
};

void RegisterHairCareStage(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Spa
