// Layout helpers the popup types share in ResetPadding. Sizes are rectangle
// sizes and positions anchored positions in canvas units; Y grows upward, so a
// part placed below its frame's top edge has a negative Y. Every helper
// accepts a missing part and then does nothing (or reads zero).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace Pavix::Module::Popup::Layout {

// Gap and margins of a popup's confirm button.
inline constexpr float kButtonCaptionMargin = 160.0f;  // button W = caption W + this
inline constexpr float kButtonBottomMargin = 53.0f;    // button bottom above the frame's bottom
inline constexpr float kTitleTop = -67.0f;             // title (or icon) Y under the frame's top

engine::ui::RectTransform* RectOf(const engine::Component* c);
engine::Vector2 SizeOf(const engine::ui::RectTransform* rect);
void SetSize(engine::ui::RectTransform* rect, engine::Vector2 size);
void SetWidth(engine::ui::RectTransform* rect, float width);
void SetY(engine::ui::RectTransform* rect, float y);
// Button W = caption W + 160 (its height kept).
void FitButtonToCaption(engine::ui::RectTransform* button, const engine::ui::RectTransform* caption);
// The confirm button 53 above the frame's bottom edge: -(frame H / 2 - button H / 2 - 53).
void PlaceBottomButton(engine::ui::RectTransform* button, float frameHeight);
// The confirm button over a picture's lower edge: -(button H / 2 + picture H / 2 - 20).
void PlaceButtonUnderPicture(engine::ui::RectTransform* button, float pictureHeight);

}  // namespace Pavix::Module::Popup::Layout
