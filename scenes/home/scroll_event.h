// ScrollEvent: sits over the banner area of the more-apps page and hands the
// drags it receives to the horizontal banner scroll view, so that the banners
// turn while the page itself scrolls vertically. Each begin-drag, drag and
// end-drag goes first to `scrollBannerHorizontal`'s own handling, then to the
// matching action when one is set (UiEvents phase).
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"

namespace MoreApp {

class ScrollEvent : public engine::Component,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
 public:
  engine::Ref<engine::ui::ScrollRect> scrollBannerHorizontal;
  std::function<void()> onBeginDrag;
  std::function<void()> onDrag;
  std::function<void()> onEndDrag;

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
};

}  // namespace MoreApp
