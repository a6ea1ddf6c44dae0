// LoopBanner: the endless banner carousel at the top of the more-apps page.
//
// Banners sit side by side under the horizontal scroll view's content, 782 UI
// units apart (744 wide, 38 between), the one at x = 0 on show; one banner
// always waits on the left. While the content is dragged, a banner that falls
// 391 units behind is moved to the other end (at most one per frame), so the
// row never ends; after a release the content settles on the nearest page. The
// page is that position taken modulo the number of distinct banners; a change
// runs `onChangePage`. Two distinct banners are shown as A, B, A, B so that the
// row can wrap; a single one does not scroll. Banners of this app are left out.
// Every frame (Update) with at least 2 banners: wrap, settle, page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "module/server/more_app_response.h"
#include "scenes/home/scroll_event.h"

namespace MoreApp {

class LoopBanner : public engine::Component {
 public:
  using Banner = Pavix::Module::Server::Banner;
  static constexpr float BANNER_WIDTH = 744.0f;
  static constexpr float BANNER_SPACE = 38.0f;
  static constexpr float MARGIN_OF_ERROR = 4.0f;

  engine::Ref<engine::ui::ScrollRect> targetScroll;
  engine::Ref<ScrollEvent> scrollEvent;
  engine::Ref<engine::GameObject> bannerTemplate;  // a button, a text and an image among its objects
  std::vector<engine::Ref<engine::ui::RectTransform>> bannerList;
  std::function<void(int)> onChangePage;
  int currentPage = 0;
  int nakedPage = 0;

  void Init(const std::vector<Banner>& banners);
  void Clear();
  void OnBeginDrag();
  void OnEndDrag();
  void OnClickBanner(const std::string& packageName, const std::string& appleId);
  int GetNakedPageIndex() const;
  int GetPageIndex() const;
  void LastBannerMoveToFirst();
  void FirstBannerMoveToLast();
  void CreateBanner(const std::string& packageName, const std::string& appleId, const std::string& imgUrl,
                    const std::string& title);

  void Update() override;

  int contentCount() const { return _contentCount; }
  bool isDraging() const { return _isDraging; }

 private:
  void DropDeadBanners();

  engine::Ref<engine::ui::RectTransform> _content;
  float _bannerDistance = BANNER_WIDTH + BANNER_SPACE;
  float _shiftTriggerPositionX = (BANNER_WIDTH + BANNER_SPACE) / 2.0f;
  float _prevShiftDistance = 0.0f;
  bool _isDraging = false;
  int _contentCount = 0;
  int _autoMoveToPage = 0;
};

}  // namespace MoreApp
