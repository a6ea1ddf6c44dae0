// ReviewStar: the five-star rating. A press on star i chooses stars 0..i (the
// pressed star does not shrink); every release reports the chosen index
// (0-based: 0 is one star) through onClickStar, also a release off the star.
// Supports the title and the exit button.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "module/popup/popup_base.h"

namespace Pavix::Module::Popup {

class ReviewStar : public PopupBase {
 public:
  engine::Ref<engine::ui::Image> backgroundImage;
  std::vector<engine::Ref<Core::CustomUIButton>> startButtons;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::RectTransform> starsRectTr;
  engine::Event<int> onClickStar;

  void Awake() override;
  void Update() override;
  // Frame = (stars W + 260, title H + 67 + 42 + stars H + 68); title Y = -67.
  void ResetPadding() override;
  void SetTitleText(const std::string& contents) override;
  void SetExitButton(PopupCallback callback) override;

  int CurSelectedStarIndex() const { return _curSelectedStarIndex; }
  // The chosen-star sprite, shown from the next choice on.
  void SetColorStarSprite(std::shared_ptr<engine::Sprite> sprite);
  // Every star shows this sprite and none is chosen (-1).
  void SetEmptyStarSpirte(std::shared_ptr<engine::Sprite> sprite);
  void AddListenerStar(std::function<void(int)> callback);
  // Star i chosen when endIndex is not -1 and i <= endIndex.
  void UpdateStarImage(int endIndex);

 private:
  std::shared_ptr<engine::Sprite> _colorStarSprite;
  std::shared_ptr<engine::Sprite> _emptyStarSprite;
  int _curSelectedStarIndex = 0;
};

}  // namespace Pavix::Module::Popup
