/*
 * Measures and places the rectangles of popup parts, reading through RectOf and SizeOf and writing
 * through SetSize, SetWidth and SetY, which skip values already in place.
 */
#include "module/popup/popup_layout.h"

namespace Pavix::Module::Popup::Layout {

// Gives null as well for a component whose transform is not a RectTransform.
engine::ui::RectTransform* RectOf(const engine::Component* c) {
  return c ? dynamic_cast<engine::ui::RectTransform*>(c->transform()) : nullptr;
}

engine::Vector2 SizeOf(const engine::ui::RectTransform* rect) {
  return rect ? rect->rect().size() : engine::Vector2{};
}

// Writes only a changed size: every write moves the children and redraws them.
void SetSize(engine::ui::RectTransform* rect, engine::Vector2 size) {
  if (!rect) return;
  engine::Vector2 now = SizeOf(rect);
  if (now.x != size.x) rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, size.x);
  if (now.y != size.y) rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, size.y);
}

void SetWidth(engine::ui::RectTransform* rect, float width) {
  if (rect && SizeOf(rect).x != width) rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, width);
}

void SetY(engine::ui::RectTransform* rect, float y) {
  if (!rect) return;
  engine::Vector2 p = rect->anchoredPosition();
  if (p.y != y) rect->SetAnchoredPosition({p.x, y});
}

// A caption 200 wide gives a button 360 wide. A missing caption leaves the width alone instead of
// shrinking it to the bare margin.
void FitButtonToCaption(engine::ui::RectTransform* button, const engine::ui::RectTransform* caption) {
  if (button && caption) SetWidth(button, SizeOf(caption).x + kButtonCaptionMargin);
}

// Frame 800 and button 120 give -(400 - 60 - 53) = -287. Fit the button first if its height may
// change.
void PlaceBottomButton(engine::ui::RectTransform* button, float frameHeight) {
  if (button) SetY(button, -(frameHeight / 2.0f - SizeOf(button).y / 2.0f - kButtonBottomMargin));
}

// Picture 600 and button 100 give -(50 + 300 - 20) = -330.
void PlaceButtonUnderPicture(engine::ui::RectTransform* button, float pictureHeight) {
  if (button) SetY(button, -(SizeOf(button).y / 2.0f + pictureHeight / 2.0f - 20.0f));
}

}  // namespace Pavix::Module::Popup::Layout
