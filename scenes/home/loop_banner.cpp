/*
 * Keeps a short row of banners looking endless by moving the end banners around while the content
 * scrolls freely. Init builds the row and puts one banner on the left, Update then shifts, settles
 * and reports the page, and the drag callbacks tell it when to leave the content alone. The
 * content's x is never wrapped, so page numbers can grow or turn negative, and _prevShiftDistance
 * records how far the row has followed. Clear must run before the next Init, which appends to
 * bannerList and counts positions from 0.
 */
#include "scenes/home/loop_banner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "scenes/home/promo_entry.h"
#include "scenes/home/this_app.h"

namespace MoreApp {


void LoopBanner::Init(const std::vector<Banner>& banners) {
  const std::vector<Banner> distinct = WithoutThisApp(banners);
  _contentCount = static_cast<int>(distinct.size());
  _bannerDistance = BANNER_WIDTH + BANNER_SPACE;
  _shiftTriggerPositionX = _bannerDistance / 2.0f;
  _content = targetScroll ? targetScroll->content : engine::Ref<engine::ui::RectTransform>{};
  if (bannerTemplate) bannerTemplate->SetActive(false);

  // With two banners k runs 0 to 3 and k % 2 gives A, B, A, B, while _contentCount stays 2 for the
  // page number. With none the loop does not run, so there is no division by zero.
  const int n = _contentCount == 2 ? 4 : _contentCount;
  for (int k = 0; k < n; ++k) {
    const Banner& b = distinct[static_cast<size_t>(k % _contentCount)];
    CreateBanner(b.package_name, b.apple_id, b.img_url, b.img_text);
    if (engine::ui::RectTransform* made = bannerList.empty() ? nullptr : bannerList.back().Get())
      made->SetAnchoredPosition({_bannerDistance * static_cast<float>(k), 0.0f});
  }
  // One banner cannot wrap: it stays at x = 0 without scrolling.
  if (targetScroll) targetScroll->horizontal = _contentCount != 1;
  // Three banners at 0, 782 and 1564 become -782, 0 and 782, which fills the left side before the
  // first drag.
  LastBannerMoveToFirst();

  if (scrollEvent) {
    scrollEvent->onBeginDrag = [this] { OnBeginDrag(); };
    scrollEvent->onEndDrag = [this] { OnEndDrag(); };
  }
}

void LoopBanner::CreateBanner(const std::string& packageName, const std::string& appleId, const std::string& imgUrl,
                              const std::string& title) {
  engine::GameObject* made = MakePromoEntry(bannerTemplate.Get(), _content ? _content.Get() : nullptr, packageName,
                                            imgUrl, title,
                                            [this, packageName, appleId] { OnClickBanner(packageName, appleId); });
  if (made) bannerList.emplace_back(dynamic_cast<engine::ui::RectTransform*>(made->transform()));
}

void LoopBanner::DropDeadBanners() {
  std::erase_if(bannerList, [](const engine::Ref<engine::ui::RectTransform>& r) { return !r; });
}

// List order, sibling order and position change together. The list must stay sorted from left to
// right, because both move methods take the ends of the row from its front and back.
void LoopBanner::LastBannerMoveToFirst() {
  DropDeadBanners();
  if (bannerList.empty()) return;
  engine::ui::RectTransform* last = bannerList.back().Get();
  engine::ui::RectTransform* first = bannerList.front().Get();
  bannerList.pop_back();
  bannerList.insert(bannerList.begin(), engine::Ref<engine::ui::RectTransform>(last));
  last->SetSiblingIndex(1);  // the template keeps sibling 0
  // A single banner is its own neighbour: it keeps its place.
  if (last != first) last->SetAnchoredPosition({first->anchoredPosition().x - _bannerDistance, 0.0f});
}

void LoopBanner::FirstBannerMoveToLast() {
  DropDeadBanners();
  if (bannerList.empty()) return;
  engine::ui::RectTransform* first = bannerList.front().Get();
  engine::ui::RectTransform* last = bannerList.back().Get();
  bannerList.erase(bannerList.begin());
  bannerList.emplace_back(first);
  first->SetSiblingIndex(static_cast<int>(bannerList.size()) - 1);
  if (first != last) first->SetAnchoredPosition({last->anchoredPosition().x + _bannerDistance, 0.0f});
}

void LoopBanner::OnBeginDrag() { _isDraging = true; }

void LoopBanner::OnEndDrag() {
  _isDraging = false;
  // Update pulls towards this page once the drag is over. It is the unwrapped index, so the
  // content goes to the nearest stop and does not run back across the row.
  _autoMoveToPage = GetNakedPageIndex();
}

int LoopBanner::GetNakedPageIndex() const {
  if (!_content) return 0;
  // Halves round away from zero.
  return static_cast<int>(std::round(_content->anchoredPosition().x / -_bannerDistance));
}

int LoopBanner::GetPageIndex() const {
  if (_contentCount <= 0) return 0;
  // C++ keeps the sign in %, so the count is added before the second modulo: with 3 banners, index
  // -1 gives -1, then 2, and the page is 2.
  return ((GetNakedPageIndex() % _contentCount) + _contentCount) % _contentCount;
}

void LoopBanner::Update() {
  engine::ui::RectTransform* content = _content.Get();
  // Comes before the size check, so that destroyed banners do not count towards the two that
  // wrapping needs.
  DropDeadBanners();
  if (!content || bannerList.size() < 2) return;

  const float x = content->anchoredPosition().x;
  // The sum is the content's offset from the middle of the present row. At x = 400 it passes 391,
  // the last banner moves to the left and _prevShiftDistance becomes -782, so the sum is -382 and
  // the row rests until the next half step.
  if (x + _prevShiftDistance >= _shiftTriggerPositionX) {
    LastBannerMoveToFirst();
    _prevShiftDistance -= _bannerDistance;
  } else if (x + _prevShiftDistance <= -_shiftTriggerPositionX) {
    FirstBannerMoveToLast();
    _prevShiftDistance += _bannerDistance;
  }

  if (!_isDraging) {
    const engine::Vector2 target{-_bannerDistance * static_cast<float>(_autoMoveToPage), 0.0f};
    const engine::Vector2 at = content->anchoredPosition();
    const engine::Vector2 left = target - at;
    if (left.Magnitude() >= MARGIN_OF_ERROR) {
      // Each frame covers a share of what is left: 0.02 s gives 0.2 of the distance. The upper
      // limit of 1 keeps a long frame from overshooting the target.
      const float step = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
      content->SetAnchoredPosition(at + left * step);
    } else {
      // Closer than 4 units it snaps, since moving by shares alone would never quite arrive.
      content->SetAnchoredPosition(target);
    }
  }

  nakedPage = GetNakedPageIndex();
  const int page = GetPageIndex();
  if (page != currentPage) {
    currentPage = page;
    if (onChangePage) onChangePage(page);
  }
}

void LoopBanner::OnClickBanner(const std::string& packageName, const std::string& appleId) {
  static_cast<void>(appleId);  // the store of this platform finds apps by package
  PressPromotedApp(packageName, "moreapp_banner", 0, 0, 1);
}

// The offsets go back to 0 together with the content, or the next row would shift against a stale
// distance. currentPage is kept, so after closing on page 2 the next Update with a wrapping row
// reports page 0.
void LoopBanner::Clear() {
  for (const engine::Ref<engine::ui::RectTransform>& b : bannerList)
    if (b) engine::Destroy(b->gameObject());
  bannerList.clear();
  _autoMoveToPage = 0;
  _prevShiftDistance = 0.0f;
  if (_content) _content->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace MoreApp
