// DressScene_Stage_2: the hand item, wings and shoes of the dressing room, and
// its ending. Items dropped on "DressBoxCollider" go into the arm slot "item",
// become the wing skeleton's skin, or fill the shoe slots (the sprite's first
// 6 characters cut; 11 for the wing skin). While the shoes category is open a
// long dress's skirt is faded. The ending's last part follows where the
// princess came from: the lobby (popup and cheer), the party chain (the
// companion speaks) or the tea chain (straight on). Main thread only.
#pragma once

#include "game/event/dress/dress_stage.h"

namespace Game::Quilvara::Scripts::Dress {

class DressScene_Stage_2 : public DressStage {
 public:
  static constexpr size_t kNameCut = 6;
  static constexpr size_t kWingCut = 11;
  // particleList entries.
  static constexpr int kHandItemEffect = 6;
  static constexpr int kWingEffect = 7;
  static constexpr int kShoesEffect = 8;
  static constexpr int kEndingEffect = 9;
  static constexpr int kShoesCategory = 2;
  static constexpr float kFadedAlpha = 0.4f;

  bool _isWearHandItem = false;  // a hand item went on in this visit

  void Init() override;
  void StartStep(int step) override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  void ClearStage() override;
  // The party chain's companion talk, or at once in the tea chain.
  void EndInChain() override;

  // The bar's change-start callback: a long dress's skirt faded for the shoes.
  void SkirtFade();
  void PutOnShoes(int index);
  void PutOnHandItem();
  void PutOnWings();
};

}  // namespace Game::Quilvara::Scripts::Dress
