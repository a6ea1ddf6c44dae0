/*
 * Turns presses on a row of star buttons into a rating. A press stores the star's index and
 * repaints the row; the release then reports the stored index through onClickStar.
 * _curSelectedStarIndex links the two steps, so it must be set before the release is handled.
 */
#include "module/popup/review_star.h"

#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup {

void ReviewStar::Awake() {
  PopupBase::Awake();
  engine::Ref<ReviewStar> self(this);
  for (int i = 0; i < static_cast<int>(startButtons.size()); ++i) {
    Core::CustomUIButton* star = startButtons[i].Get();
    // An empty slot is skipped but still uses up its index, so the other stars keep their ratings.
    if (!star) continue;
    star->activeSize = 1.0f;
    star->onPress.AddListener(
        [self, i] {
          if (ReviewStar* r = self.Get()) {
            r->_curSelectedStarIndex = i;
            r->UpdateStarImage(i);
          }
        },
        this);
    // Reports the stored index, not this button's own, so listeners hear the star pressed last.
    star->onRelease.AddListener(
        [self] {
          if (ReviewStar* r = self.Get()) r->onClickStar.Invoke(r->_curSelectedStarIndex);
        },
        this);
  }
}

void ReviewStar::Update() {
  if (isUpdateRefresh) ResetPadding();
}

void ReviewStar::ResetPadding() {
  using namespace Layout;
  engine::ui::RectTransform* title = RectOf(titleText.Get());
  engine::Vector2 t = SizeOf(title);
  engine::Vector2 stars = SizeOf(starsRectTr.Get());
  // With stars of 500 x 100 and a title 60 high, the frame is 760 x (60 + 67 + 42 + 100 + 68 =
  // 337).
  SetSize(RectOf(backgroundImage.Get()), {stars.x + 260.0f, t.y + 67.0f + 42.0f + stars.y + 68.0f});
  SetY(title, kTitleTop);
}

void ReviewStar::SetTitleText(const std::string& contents) { SetTextOf(titleText, contents); }

void ReviewStar::SetExitButton(PopupCallback callback) { AddButtonListener(exitButton.Get(), std::move(callback)); }

void ReviewStar::SetColorStarSprite(std::shared_ptr<engine::Sprite> sprite) { _colorStarSprite = std::move(sprite); }

void ReviewStar::SetEmptyStarSpirte(std::shared_ptr<engine::Sprite> sprite) {
  // The sprite must be stored before the repaint, which reads it. This reset does not raise
  // onClickStar.
  _emptyStarSprite = std::move(sprite);
  _curSelectedStarIndex = -1;
  UpdateStarImage(-1);
}

void ReviewStar::AddListenerStar(std::function<void(int)> callback) {
  if (callback) onClickStar.AddListener(std::move(callback), this);
}

void ReviewStar::UpdateStarImage(int endIndex) {
  for (int i = 0; i < static_cast<int>(startButtons.size()); ++i) {
    Core::CustomUIButton* star = startButtons[i].Get();
    // The sprite goes on the image the button scales; a button without one is skipped.
    engine::ui::Image* image = star ? star->scaleTarget.Get() : nullptr;
    // An endIndex of 2 gives stars 0 to 2 the colour sprite and the rest the empty one.
    if (image) image->SetSprite(endIndex != -1 && i <= endIndex ? _colorStarSprite : _emptyStarSprite);
  }
}

}  // namespace Pavix::Module::Popup
