// MiniGameStage: what the stages of every mini-game do alike. A stage is a step
// machine (Init prepares and calls StartStep(0); each step arms its tools and
// starts the next from a callback) in which the child drags stickers from the
// sticker bar and loose tools onto the princess; it ends by invoking `clearStage`
// (ClearStage).
//
// A sticker stage is idle (bar shown and scrollable, check box armed) or
// carrying (`_isGrap`, a proxy under the finger, bar and check-box input off).
// PickSticker enters carrying; the end of the hit pop (ReturnAfterHit) or of the
// come-back jump (ComebackSticker) returns to idle.
//
// Every delayed step goes through DelayStep: a Util::DelayCallback timer (it
// outlives the scene) that runs its action only while this stage exists and its
// scene has not stopped it (StopStage, run by the scene's MoveScene). Tween and
// reward callbacks hold a Ref to the stage and stop quietly once it is gone.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "game/frame/character/character.h"
#include "game/frame/check_box.h"
#include "game/frame/game_stage.h"
#include "game/frame/group_touch_guide.h"
#include "game/frame/reward/heart_effect.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/reward/tuffaloo_popup.h"
#include "game/frame/sketch_layer.h"
#include "game/frame/sticker_bar/hair_shape_sticker.h"
#include "game/frame/touch_drag_object.h"

namespace Game::Quilvara::Scripts::MiniGame {

class MiniGameStage : public Tavoli::Quilvara::Scripts::Common::GameStage {
 public:
  using TouchDragObject = Tavoli::Quilvara::Scripts::Common::TouchDragObject;
  using StickerBase = Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBase;
  using Hair_Shape_Sticker = Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker;
  using Character = Tavoli::Quilvara::Scripts::Common::Character::Character;
  using CheckBox = Tavoli::Quilvara::Scripts::Common::CheckBox;
  using GroupTouchGuide = Tavoli::Quilvara::Scripts::Common::GroupTouchGuide;
  using SketchLayer = Tavoli::Quilvara::Scripts::Common::SketchLayer;
  using Action = std::function<void()>;

  // Where an unused proxy waits (hair and makeup stages).
  static constexpr engine::Vector3 kParkPosition{-12.0f, 0.0f, 0.0f};
  // The proxies' touch scale.
  static constexpr float kTouchScale = 1.2f;
  // The bar sticker's pop after a hit, and the come-back jump.
  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kComebackSeconds = 0.3f;
  static constexpr float kComebackPower = 1.0f;
  static constexpr const char* kComebackSound = "eff_object_put_01";
  // The check box of a free-play stage: its height and its delay after the bar.
  static constexpr float kCheckBoxY = 1.8f;
  static constexpr float kCheckBoxDelay = 4.0f;
  // Loose tools: the slide in and out, the idle hint's first wait.
  static constexpr float kToolSlideSeconds = 0.7f;
  static constexpr float kToolOutX = 10.0f;
  static constexpr const char* kToolInSound = "eff_object_appear_01";
  static constexpr const char* kToolOutSound = "eff_object_disappear_01";
  static constexpr float kHintDelay = 4.0f;
  // The ending: the princess's move to her pose, the chain's pause, the cheer.
  static constexpr float kEndingMoveSeconds = 0.5f;
  static constexpr float kChainEndPause = 0.5f;
  static constexpr float kCheerSeconds = 3.0f;
  static constexpr const char* kEndingNarration = "narr_princess_end";

  // --- Fields the stages share (scene data unless said) ---
  std::shared_ptr<engine::SpriteAtlas> atlas;              // the bar items' sprites
  std::vector<engine::Ref<engine::GameObject>> particleList;  // effect templates by index
  engine::Ref<Character> character;                        // overwritten by the scene's princess
  engine::Ref<CheckBox> checkBox;
  engine::Ref<Tavoli::Quilvara::Scripts::Common::Tuffaloo> tuffaloo;
  engine::Ref<Tavoli::Quilvara::Scripts::Common::TuffalooPopup> tuffalooPopup;
  engine::Ref<Tavoli::Quilvara::Scripts::Common::HeartEffect> heartEffect;
  // Run state.
  engine::Ref<Hair_Shape_Sticker> _selectOriginSticker;  // the bar sticker picked
  bool _isGrap = false;                                   // a proxy is carried
  std::array<int, 3> _checkPoint{};                       // per-tool use counters

  // --- The step machine and the stage's own callbacks (empty here) ---
  virtual void StartStep(int step);
  virtual void OnPress(TouchDragObject* input);
  virtual void OnDrag(TouchDragObject* input);
  virtual void OnRelease(TouchDragObject* input);
  // The stage's end; the stage's own Part fills it (hearts, then clearStage).
  virtual void ClearStage();

  // --- Hearts ---
  // The three-counter rule: 8 when all are at least 2, 0 when all are 0, else 5;
  // then 0 with `chainRule` when GameData::moveSceneFrom is not the lobby.
  static int HeartsByRule(int c0, int c1, int c2, bool chainRule);
  // The rule over `_checkPoint`, with the chain rule where IsDressUpStage.
  int Hearts() const;
  // Hair, makeup and dressing stages: a use sets GameData::isCharacterChange
  // and the chain rule applies. The nail and tea stages return false.
  virtual bool IsDressUpStage() const { return true; }
  // One use of the tool counted in `_checkPoint[slot]` (and the change flag).
  void CountUse(int slot);

  // --- Picking a bar sticker ---
  // The common steps of SelectSticker: GameStage's (the analytics click),
  // carrying, the sticker remembered and hidden, the bar's and the check box's
  // input off.
  void PickSticker(StickerBase* sticker);
  // The sprite name the bar sticker's child "Sprite" shows ("(Clone)" removed);
  // empty when it shows none.
  static std::string StickerSpriteName(const StickerBase* sticker);
  // `renderer` shows the sprite of that name from `atlas` (the proxy dressed
  // as the sticker).
  void DressFromAtlas(engine::SpriteRenderer* renderer, const StickerBase* sticker) const;
  // The proxy enabled, put at the pointer (z 0) and made the finger's target;
  // `rebuildCollider` refits its collider to its look first.
  void CarryProxy(TouchDragObject* proxy, bool rebuildCollider = false);

  // --- Releasing the proxy ---
  // The proxy's input off; carrying ends.
  void DropProxy(TouchDragObject* proxy);
  // The first 2D collider overlapping `probe` (the proxy's own when null) whose
  // object name starts with `prefix`; null on a miss.
  engine::Collider2D* HitByPrefix(TouchDragObject* proxy, const std::string& prefix,
                                  const engine::Collider2D* probe = nullptr) const;
  // Among the overlapping colliders with the prefix, the one nearest the proxy.
  engine::Collider2D* NearestByPrefix(TouchDragObject* proxy, const std::string& prefix) const;
  // After a hit: the proxy parked, the bar sticker shown popping from 0 to 1
  // (0.5 s, OutBack); at the pop's end back to idle (BackToIdle).
  void ReturnAfterHit(TouchDragObject* proxy);
  // A miss, and every painting tool: "eff_object_put_01", the proxy jumps to
  // the bar sticker (height 1, one jump, 0.3 s); then it is parked, the sticker
  // shown, back to idle and the sticker squashed (UISetter::Ggulung).
  virtual void ComebackSticker(TouchDragObject* proxy);
  // Runs as the come-back jump starts (the nail and tea stages scale the proxy
  // back over the jump's `seconds`). Empty here.
  virtual void DuringComeback(TouchDragObject* proxy, float seconds) {
    static_cast<void>(proxy);
    static_cast<void>(seconds);
  }
  // The release of a painting tool: its layers off touch; a summed draw count
  // other than `drawCount` counts one use in `slot` and is stored. True when it
  // counted (the caller plays its effect); the caller then calls ComebackSticker.
  bool ReleasePainting(const std::vector<SketchLayer*>& layers, int& drawCount, int slot);
  // The proxy to its park position (ParkPosition).
  void ParkProxy(TouchDragObject* proxy) const;
  virtual engine::Vector3 ParkPosition() const { return kParkPosition; }
  // Idle again: Release on the bar sticker, the bar's and the check box's input on.
  void BackToIdle();

  // --- The bar and the check box of a free-play stage ---
  // The bar slides in (StickerBarParent::Show); then `shown` and the check box
  // armed (ArmCheckBox with 1.8 and 4 s).
  void ShowBarWithCheckBox(Action shown = {});
  // Bar `index` of the panel alone, never with the category buttons: after
  // `delay` seconds "eff_object_appear_01" and StickerBarParent::SubShow, whose
  // end runs `callback`.
  void ShowOneBar(int index, Action callback, float delay);
  // The proxy shrinks to `scale` over `seconds` (the come-back jump to its bar
  // sticker) and takes scale 1 at the end.
  static void ShrinkBack(TouchDragObject* proxy, engine::Vector3 scale, float seconds);
  // checkBox.In(posY, none, none, none, release, delay); its release hides the
  // bar and, when the bar is gone, calls ClearStage.
  void ArmCheckBox(float posY, float delay);

  // --- Loose tools ---
  // The tool slides in on local x (y when vertical) to `endValue` over 0.7 s.
  void ToolIn(engine::GameObject* tool, float endValue, bool vertical, const std::string& soundKey = kToolInSound);
  // Armed once with this stage's OnPress, OnRelease and OnDrag, touch scale `scale`.
  void ArmTool(TouchDragObject* tool, float scale = kTouchScale);
  // The touch guide gets `tool` and plays (first hint 4 s later).
  void HintTool(GroupTouchGuide* guide, engine::GameObject* tool);
  // A press pauses the guide; a release plays it again.
  static void PauseHint(GroupTouchGuide* guide);
  static void ResumeHint(GroupTouchGuide* guide);
  // A tool that has done its job leaves the guide, which pauses.
  static void HintDone(GroupTouchGuide* guide, engine::GameObject* tool);
  // The tool slides out to local x 10 over 0.7 s (after `delay`) and is deactivated.
  void ToolOut(engine::GameObject* tool, float delay = 0.0f);

  // --- Endings ---
  // The end of a middle stage: with `wink` "princess_wink_02", wink_02 once then
  // idle_01 looping; hearts > 0: "eff_small_heart_get_00" and the reward, whose
  // end invokes clearStage; 0: clearStage after `pause` seconds.
  void EndMiddleStage(int hearts, float pause, bool wink = true);
  // The ending of a content's last stage.
  struct ContentEnding {
    std::string session;                   // "Hair_Ending"
    engine::Vector3 position{};            // the princess's world position
    std::optional<engine::Vector3> scale;  // and local scale, when she scales
    int effect = -1;                       // particleList index at her arrival; -1 none
  };
  // SessionStart, the princess to her pose (0.5 s, Linear), then EndingArrived.
  void EndContent(const ContentEnding& ending, int hearts);
  // From her arrival: "eff_small_heart_get_00", the effect (when not -1, at its
  // template's own position), "princess_lovely",
  // lovely looping; the companion's clear talk; the reward; then EndInChain
  // inside the dress-up chain, else the thank-you popup and the cheer, and
  // clearStage 3 s later.
  void EndingArrived(int effect, int hearts);
  // The nail salon's shorter ending: SessionStart, the reward, the popup, and
  // clearStage 0.5 s after it has closed.
  void EndContentShort(const std::string& session, int hearts);
  // Inside the chain, after the reward: clearStage 0.5 s later (the hair
  // stage); others replace it.
  virtual void EndInChain();
  // First at the cheer after the popup (the makeup stage adds an effect). Empty here.
  virtual void OnCheer() {}

  // --- Helpers ---
  // Runs `step` after `delay` seconds of scaled time unless this stage is gone
  // or stopped by then.
  void DelayStep(float delay, Action step);
  // Stops the stage's routines; its pending delayed steps are dropped.
  void StopStage();
  bool IsStopped() const { return _stopped; }
  // An instance of particleList[index] at `position` (null, logged, when absent).
  engine::GameObject* PlayEffect(int index, engine::Vector3 position);
  // The same at the template's own position.
  engine::GameObject* PlayEffect(int index);
  // The princess's animation GameData::aniPrefix + `name`.
  void PlayPrincess(const std::string& name, bool loop, Action callback = {});
  // A routine of the reward, run on this stage; `done` bound to it.
  void GiveHearts(int hearts, Action done);
  // Invokes clearStage (logged when the scene set none).
  void InvokeClearStage();
  // A callback that runs `fn` on this stage while it exists.
  Action Bound(std::function<void(MiniGameStage&)> fn);

 private:
  bool _stopped = false;
};

}  // namespace Game::Quilvara::Scripts::MiniGame
