// DressScene_Stage_1: the accessories of the dressing room, the princess close
// up. Hair accessories, earrings and necklaces dropped on
// "AccessoriesBoxCollider" become a skin of her hair-accessory skeleton (the
// sprite's first 29 characters cut) or attachments of her body skeleton (12
// cut). Earrings travel as a pair on the proxy's children "EarringL" and
// "EarringR". The proxy waits at (-20, 0, 0). Main thread only.
#pragma once

#include "game/event/dress/dress_stage.h"

namespace Game::Quilvara::Scripts::Dress {

class DressScene_Stage_1 : public DressStage {
 public:
  static constexpr size_t kBodyCut = 12;
  static constexpr size_t kSkinCut = 29;
  static constexpr const char* kCollider = "AccessoriesBoxCollider";
  // particleList entries.
  static constexpr int kHairAccEffect = 3;
  static constexpr int kEarringEffect = 4;
  static constexpr int kNecklaceEffect = 5;
  static constexpr float kSlideLeft = 1.35f;
  static constexpr engine::Vector3 kEarringL{-0.34f, 0.0f, 0.0f};
  static constexpr engine::Vector3 kEarringR{0.34f, 0.0f, 0.0f};

  engine::Ref<engine::SpriteRenderer> _selectEarringLSprite;
  engine::Ref<engine::SpriteRenderer> _selectEarringRSprite;
  bool _isWearHairAcc = false;  // a hair accessory went on in this visit

  void Init() override;
  void StartStep(int step) override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  void ClearStage() override;
  engine::Vector3 ParkPosition() const override { return {-20.0f, 0.0f, 0.0f}; }

  void PutOnEarrings(int index);
  void PutOnNecklace();
  void PutOnHairAcc(int index);

 private:
  engine::Vector3 HairAccPosition() const;
};

}  // namespace Game::Quilvara::Scripts::Dress
