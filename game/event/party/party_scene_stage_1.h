// PartyScene_Stage_1: the runway show, the party's last stage.
//
// The princess (taken from the walk-in) stands small at the door; the view is
// zoomed on it. The doors open, the view zooms out while she walks in, the
// audience slides in and she bows; the hall darkens, four spotlights flash,
// the music starts, she walks on the spot (walk_01, walk_01, walk_02, walk_01,
// walk_03) while the map climbs up until the runway fills the view, and then
// the runway scrolls endlessly (PartyScene_ScrollBg, PartyScene_ScrollObject).
// Every 2 s she drifts to one of three lanes (x -1, 0, 1) at 0.3 units a second.
//
// 5 s after the show starts, the first time in the app's life (the key
// "qv_party_tutorial" absent), the show freezes for the tutorial: a sample
// bubble to tap, after which the key is stored and the show goes on. Then the
// gauge slides in and 30 heart bubbles pop up one after the other at the
// bubble points in turn (pauses by CreatePause). A caught bubble's heart flies
// to the gauge and fills it; a missed one makes her stagger: the scroll, the
// lane change and the stage end's approach pause and the next bubble comes at
// once after her relief. The crowd cheers after bubbles 7, 14 and 21; after 28
// the stage end comes up the runway (props it touches vanish). When it arrives
// she poses for the photo tool; once the photo has flown into the album icon,
// the companion thanks her, the hearts by HeartsForCaught fly to the counter,
// the thank-you popup opens and the stage ends (the scene goes to the lobby).
//
// Every callback holds a Ref to the stage and does nothing once the scene's
// MoveScene has stopped it; leaving also undoes the tutorial's freeze of the
// princess's skeletons (CheckChange), so she never reaches the lobby frozen.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween_handle.h"
#include "game/event/party/party_scene_bubble.h"
#include "game/event/party/party_scene_scroll_bg.h"
#include "game/event/party/party_scene_scroll_object.h"
#include "game/frame/photo/take_picture.h"
#include "game/frame/ui_gauge.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::Party {

class PartyScene_Stage_1 : public MiniGame::MiniGameStage {
 public:
  static constexpr const char* kAniPrefix = "game07_party/03_runway/";
  static constexpr const char* kMoveCharacterTween = "MoveCharacterTween";
  static constexpr const char* kStageEndMoveTween = "StageEndMoveTween";
  static constexpr int kStartEffect = 2;
  static constexpr int kEndingEffect = 8;
  static constexpr int kSortingOrder = 4;
  static constexpr engine::Vector3 kDoorScale{0.17f, 0.17f, 1.0f};
  static constexpr engine::Vector3 kDoorPosition{0.0f, 2.4f, 1.0f};
  static constexpr engine::Vector3 kZoomPosition{0.0f, -2.4f, 0.0f};
  static constexpr engine::Vector3 kZoomScale{1.5f, 1.5f, 1.0f};
  static constexpr float kWalkSpeed = 0.5f;   // her walk in and the map's climb, units a second
  static constexpr float kLaneSpeed = 0.3f;
  static constexpr float kLaneDelay = 2.0f;
  static constexpr float kInsideY = 1.01f;
  static constexpr float kShowY = 0.76f;
  static constexpr float kMapY = 9.6f;
  static constexpr float kStageEndY = -3.1f;
  static constexpr float kTutorialAfter = 5.0f;
  static constexpr float kPoseSeconds = 4.0f;
  static constexpr float kEffectSeconds = 1.5f;

  // --- Scene data ---
  engine::Ref<Tavoli::Quilvara::Scripts::Common::TakePicture> takePicture;
  engine::Ref<engine::GameObject> albumIcon;
  engine::Ref<Tavoli::Quilvara::Scripts::Common::UIGauge> gauge;
  engine::Ref<PartyScene_Bubble> bubble;  // the template
  std::vector<engine::Ref<engine::GameObject>> bubblePoints;
  static constexpr int MAX_BUBBLE = 30;
  static constexpr const char* key_party_tutorial = "qv_party_tutorial";

  // --- Run state (found by name at Init) ---
  engine::Ref<engine::SkeletonAnimation> _leftDoor, _rightDoor;
  engine::Ref<engine::SkeletonAnimation> _audience_0, _audience_1;
  int _curretnStep = -1;
  std::vector<engine::Ref<PartyScene_ScrollObject>> _scrollObject;
  engine::Ref<PartyScene_ScrollBg> _scrollBg;
  engine::tween::TweenHandle moveMapTween;
  bool _isPossibleWalking = false;
  int _bubbleCreateCnt = 0;
  int _bubbleGetCnt = 0;
  engine::Ref<engine::GameObject> _stageEnd;
  engine::Ref<engine::GameObject> _stageEndAudience;

  // Hearts by bubbles caught: 30: 20, 21-29: 18, 16-20: 15, 11-15: 10, 6-10: 5, else 1.
  static int HeartsForCaught(int caught);
  // The pause after the k-th bubble made (k from 1): 3 s up to 5, then random in
  // [2.5, 3], [2, 2.5] from 11 and [1.5, 2] from 21.
  static float CreatePause(int k);

  void Init() override;
  void StartStep(int step) override;
  // Leaving: the princess's skeletons run again (a tutorial may have frozen them).
  void CheckChange() override;

  void MoveMap(bool move);
  void MoveCharacter();
  void Walking();
  void GetBubble();
  void HideBubble();
  engine::Routine CCreateBubble(bool resume);
  engine::Routine CPose();
  engine::Routine CClearParticle();

  bool InTutorial() const { return _inTutorial; }
  bool BubblesDone() const { return _bubblesDone; }

 private:
  using Action = MiniGameStage::Action;
  // `fn` on this stage while it exists and is not stopped.
  Action Live(std::function<void(PartyScene_Stage_1&)> fn);
  void FindMapObjects();
  void Entrance();
  void ShowStarts();
  void WalkStep(int step);
  void CheckTutorial();
  void FreezeShow(bool freeze);
  void TutorialTapped();
  void StartPlay();
  void StartBubbles(bool resume);
  void MakeBubble();
  void AfterPause();
  void StartStageEnd();
  void StageEndArrived();
  void Ending();
  engine::GameObject* Child(const std::string& path) const;
  engine::SkeletonAnimation* SpineAt(const std::string& path) const;

  engine::RoutineHandle _bubbleRoutine;
  engine::RoutineHandle _poseRoutine;
  bool _bubbleInPause = false;  // the routine stands in a pause after a bubble
  bool _bubblesDone = false;
  bool _inTutorial = false;
  bool _arrived = false;        // the stage end has arrived: the ending runs
  int _lastPose = 0;
};

}  // namespace Game::Quilvara::Scripts::Party
