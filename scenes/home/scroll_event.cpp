/*
 * Passes each drag phase on to another scroll view and then runs an optional action; either may be
 * unset without stopping the other, and both run within the same call.
 */
#include "scenes/home/scroll_event.h"

namespace MoreApp {

void ScrollEvent::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  if (scrollBannerHorizontal) scrollBannerHorizontal->OnBeginDrag(eventData);
  if (onBeginDrag) onBeginDrag();
}

void ScrollEvent::OnDrag(engine::ui::PointerEventData& eventData) {
  if (scrollBannerHorizontal) scrollBannerHorizontal->OnDrag(eventData);
  if (onDrag) onDrag();
}

void ScrollEvent::OnEndDrag(engine::ui::PointerEventData& eventData) {
  if (scrollBannerHorizontal) scrollBannerHorizontal->OnEndDrag(eventData);
  if (onEndDrag) onEndDrag();
}

}  // namespace MoreApp
