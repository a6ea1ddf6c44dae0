// NailScene_Stage_2: the accessory stage and the end of the nail salon. The
// hand turns and shrinks; from the bar the child slides rings onto the fingers
// (the nearest "RingGuide_" + finger index takes one), puts a bracelet on the
// hand ("BraceletGuide"; items above index 6 are drawn on "BraceletBig") and
// places stickers on the hand inside the area of "Stickers/StickerMask". The
// check box leads to a camera pan over the hand (`zoomRoot`), the hearts by the
// three-counter rule ([0] ring, [1] bracelet, [2] hand sticker), the
// companion's thank-you popup and the road back to the lobby.
//
// Changing the bar's category hides the ring and bracelet guides; the next
// pick of that kind shows them again. Main thread only.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/physics/collider_2d.h"
#include "game/salon/nail/nail_stage.h"

namespace Game::Quilvara::Scripts::Nail {

class NailScene_Stage_2 : public NailStage {
 public:
  // The hand turned and small for the accessories.
  static constexpr float kHandScale = 0.16f;
  static constexpr float kHandTurn = -20.0f;
  static constexpr engine::Vector3 kHandPosition{-2.12f, -0.96f, 0.0f};
  static constexpr float kHandSeconds = 0.8f;
  static constexpr float kRingCarryScale = 1.2f;
  static constexpr float kRingNailScale = 4.0f;
  // Bracelets above this index are drawn on "BraceletBig".
  static constexpr int kBigBraceletAbove = 6;
  // The ending pan.
  static constexpr float kPanSpeed = 1.3f;
  static constexpr int kRingEffect = 11;
  static constexpr int kStickerEffect = 12;
  static constexpr int kBraceletEffect = 14;
  static constexpr int kEndingEffect = 15;

  // --- Scene data ---
  engine::Ref<engine::GameObject> zoomRoot;        // parent of the hand scene the ending pans
  engine::Ref<engine::GameObject> stickerPrefab;  // one hand sticker (a sprite renderer)

  // --- Found in Init ---
  engine::Ref<engine::SpriteRenderer> _braceletGuide;
  engine::Ref<engine::SpriteRenderer> _bracelet;
  engine::Ref<engine::SpriteRenderer> _braceletBig;
  engine::Ref<engine::GameObject> _stickerRoot;
  engine::Ref<engine::Collider2D> _stickerCollider;
  int _stickerCnt = 0;
  engine::Ref<TouchDragObject> _selectItemMove;
  engine::Ref<engine::SpriteRenderer> _selectItemMoveSprite;

  void Init() override;
  void StartStep(int step) override;
  void ClearStage() override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  using MiniGameStage::ComebackSticker;
  // A miss: back to the bar, scaling to `Scale` on the way.
  void ComebackSticker(TouchDragObject* sticker, float Scale);

  // "free_" + idx for the first three items, then "pay_" + (idx - 3).
  static std::string GetStickerSuffix(int idx);

 protected:
  void DuringComeback(TouchDragObject* proxy, float seconds) override;

 private:
  void FreePlay();
  void HideGuides();
  void EndingPan();
  void PutHandSticker(TouchDragObject* proxy);
  void PutBracelet(TouchDragObject* proxy, int index);
  void PutRing(TouchDragObject* proxy, NailScene_Finger* finger, int index);

  float _comebackScale = 1.0f;
};

}  // namespace Game::Quilvara::Scripts::Nail
