// DressScene_Stage_0: the clothes of the dressing room. The princess starts in
// her pajamas (unless she wears a costume); tops, bottoms and dresses dropped on
// "DressBoxCollider" replace the pajama pieces as attachments of her body and
// arm skeletons, named from the proxy's sprite (N: its first 6 characters cut)
// by each kind's table. The stage hangs "Dress_phase" and "DressBoxCollider" on
// her; they travel with her through the later stages. Main thread only.
#pragma once

#include "game/event/dress/dress_stage.h"

namespace Game::Quilvara::Scripts::Dress {

class DressScene_Stage_0 : public DressStage {
 public:
  static constexpr size_t kNameCut = 6;
  // particleList entries.
  static constexpr int kTopEffect = 0;
  static constexpr int kBottomEffect = 1;
  static constexpr int kDressEffect = 2;
  // The princess's move beside the bar.
  static constexpr float kSlideLeft = 1.45f;

  bool _isBottomDress = false;  // a bottom or a dress went on in this visit

  void Init() override;
  void StartStep(int step) override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  void ClearStage() override;

  // The put-ons by kind and index (N the item name).
  void PutOnDress(int index, const std::string& n);
  void PutOnBottom(int index, const std::string& n);
  void PutOnTop(int index, const std::string& n);
  // The jump target's offset from its bone (or the body object) by kind and index.
  static float TargetOffset(EStickerType kind, int index);

 private:
  void PutOn(EStickerType kind, int index);
};

}  // namespace Game::Quilvara::Scripts::Dress
