// NailScene_Stage_0: the tip stage of the nail salon. The companion comes up and
// speaks, the hand slides up and grows, sparkles show on the fingers and the tip
// bar comes in; the child drags tips from the bar onto the fingers' guides
// ("Guide_" + finger index; the nearest overlapping guide takes the tip, a miss
// jumps back to the bar) until the check box is released. The stage counts
// nothing and gives no hearts.
//
// Steps (`_curretnStep` starts at -1; a repeat is ignored): 0 waits 1 s; 1 is
// the companion's visit; 2 brings in the hand, the bar and the check box. While
// a tip is out the bar and the check box take no touch. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "game/salon/common/mini_game_stage.h"
#include "game/salon/nail/nail_scene_finger.h"

namespace Game::Quilvara::Scripts::Nail {

class NailScene_Stage_0 : public MiniGame::MiniGameStage {
 public:
  // The hand: small below the screen at the start, then up and grown.
  static constexpr engine::Vector3 kHandStartScale{0.22f, 0.22f, 1.0f};
  static constexpr engine::Vector3 kHandStartPosition{-0.08f, -10.0f, 1.0f};
  static constexpr float kHandUpY = -3.2f;
  static constexpr float kHandScale = 0.2f;
  // The companion's slide from and back to local y -7.
  static constexpr float kCompanionDownY = -7.0f;
  // The proxy dressed as a tip, and its flight onto a nail.
  static constexpr engine::Vector3 kProxyScale{0.54f, 0.54f, 0.5f};
  static constexpr float kFlightStartScale = 0.6f;
  static constexpr float kFlightSeconds = 0.3f;
  // The guide's box once its finger wears a tip.
  static constexpr engine::Vector2 kTipBox{0.28f, 0.48f};
  static constexpr engine::Vector2 kThumbTipBox{0.37f, 0.56f};
  static constexpr engine::Vector2 kTipBoxOffset{0.0f, -0.01f};
  // Icon sprite names are "nail_tip_" + style.
  static constexpr size_t kStyleCut = 9;
  static constexpr int kTipEffect = 1;

  engine::Ref<engine::SpriteRenderer> hand;  // the shared hand
  int _curretnStep = -1;
  std::vector<engine::Ref<NailScene_Finger>> _fingers;
  engine::Vector3 _selectOriginStickerScale{1.0f, 1.0f, 1.0f};
  std::string _tipName;
  engine::Ref<TouchDragObject> _selectItemMove;
  engine::Ref<engine::SpriteRenderer> _selectItemMoveSprite;

  void Init() override;
  void StartStep(int step) override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  bool IsDressUpStage() const override { return false; }
  // The bar sticker pops back in, then the bar and the check box take touch again.
  void RegenSticker(TouchDragObject* sticker);
  // Category `index` alone comes in after `delay` seconds; then `callback`.
  void StickerBarShow(int index, Action callback, float delay);
  // The finger whose guide is named `guideName` ("Guide_" + digit); null otherwise.
  NailScene_Finger* FingerOfGuide(const std::string& guideName) const;

  // The hand's fingers in search order (index 4 is the thumb).
  static std::vector<engine::Ref<NailScene_Finger>> FingersOf(engine::SpriteRenderer* hand);
  // The race's hand sprites on the hand and its "Hand_1" and "Hand_Cuff".
  static void DressHand(engine::SpriteRenderer* hand, const std::shared_ptr<engine::SpriteAtlas>& atlas);

 protected:
  void DuringComeback(TouchDragObject* proxy, float seconds) override;

 private:
  void CompanionVisit();
  void HandIn();
  void PutTip(TouchDragObject* proxy, NailScene_Finger* finger);
  void EndStage();
};

}  // namespace Game::Quilvara::Scripts::Nail
