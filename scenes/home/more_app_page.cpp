/*
 * Fetches and shows the more-apps page, then adds further app pages as the user nears the end of
 * the scroll. Open requests the first page and Show fills the banners, dots and list from it;
 * scrolling sends the last key, and AppendPage adds what comes back. Two flags allow one request
 * of each kind at a time, and _opening ties a late page to the opening that asked for it. The
 * active footer marks the end of the list and stops paging until the next Open.
 */
#include "scenes/home/more_app_page.h"

#include <string>

#include "engine/core/bind_to.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "module/native/native_manager.h"
#include "module/server/server_manager.h"

namespace MoreApp {

using Pavix::Module::Native::NativeManager;
using Pavix::Module::Server::MoreAppResponse;
using Pavix::Module::Server::ServerManager;

void MoreAppPage::Open() {
  // A second press while the first reply is pending would otherwise fill the page twice.
  if (_waitInitResponse) return;
  if (footer) footer->SetActive(false);
  _waitInitResponse = true;
  // Makes page requests from an earlier opening recognisable in AppendPage.
  ++_opening;
  ServerManager::Instance()->MoreAppRequest(
      REQUEST_APP_COUNT, engine::BindTo(this, [this](std::shared_ptr<const MoreAppResponse> reply) {
        Show(std::move(reply));
        _waitInitResponse = false;
      }));
}

void MoreAppPage::SetBannersShown(bool shown) {
  if (loopBanner) loopBanner->gameObject()->SetActive(shown);
  if (dotNavigation) dotNavigation->gameObject()->SetActive(shown);
}

void MoreAppPage::Show(std::shared_ptr<const MoreAppResponse> reply) {
  gameObject()->SetActive(true);
  ServerManager* server = ServerManager::Instance();
  server->LogShowRequest(0, 1, 0, 0, "", {});
  // Without data the page still opens, with the banners hidden and the list left as it is.
  if (!reply || !reply->data) {
    SetBannersShown(false);
    return;
  }
  const Pavix::Module::Server::MoreAppData& data = *reply->data;
  if (data.use_banner == 1) {
    SetBannersShown(true);
    if (loopBanner) loopBanner->Init(data.banners);
    // Follows the banner Init, which sets contentCount. The dots count distinct banners: two
    // banners give two dots, although the row holds four objects.
    if (dotNavigation) dotNavigation->Init(loopBanner ? loopBanner->contentCount() : 0);
    server->LogShowRequest(0, 1, 1, 0, "", {});
  } else {
    SetBannersShown(false);
  }
  if (appList) {
    appList->gameObject()->SetActive(!data.apps.empty());
    if (!data.apps.empty()) appList->Init(data.apps);
  }
}

void MoreAppPage::OnEnable() {
  if (closeButton) _closeListener = closeButton->onComplete.AddListener([this] { OnButtonClose(); }, this);
  if (pavixLogo) _logoListener = pavixLogo->onClick.AddListener([this] { OnButtonLogo(); }, this);
  if (rootScroll)
    _scrollListener = rootScroll->onValueChanged.AddListener([this](engine::Vector2 v) { OnRootScrollValueChanged(v); },
                                                             this);
  if (loopBanner) loopBanner->onChangePage = [this](int page) { OnChangeTopBannerPage(page); };
}

// Undoes OnEnable with the handles kept there, so that showing the page again does not leave two
// listeners on one button.
void MoreAppPage::OnDisable() {
  if (closeButton) closeButton->onComplete.RemoveListener(_closeListener);
  if (pavixLogo) pavixLogo->onClick.RemoveListener(_logoListener);
  if (rootScroll) rootScroll->onValueChanged.RemoveListener(_scrollListener);
  if (loopBanner) loopBanner->onChangePage = nullptr;
}

void MoreAppPage::OnRootScrollValueChanged(engine::Vector2 value) {
  static_cast<void>(value);  // the content's own offset tells the distance to the end
  ServerManager* server = ServerManager::Instance();
  const std::shared_ptr<const MoreAppResponse>& held = server->moreAppResponse();
  // Scroll events come in quick succession; these checks keep them from sending the same request
  // again, or asking past the end.
  if (_waitMoreResponse || (footer && footer->activeSelf()) || !held) return;
  engine::ui::RectTransform* content = rootScroll ? rootScroll->content.Get() : nullptr;
  if (!content) return;
  // What remains below the current offset: a content 3000 high scrolled to 2000 has 1000 left, and
  // the next page is requested only when that is under the limit.
  if (content->rect().height - content->anchoredPosition().y >= REQUEST_ADD_MOREAPP_DISTANCE) return;

  // Copied, because held refers to the server client's own pointer and the answer must be compared
  // with the key that was sent.
  const std::string lastKey = held->data ? held->data->last_key : std::string();
  if (lastKey.empty()) {
    if (footer) footer->SetActive(true);
    return;
  }
  _waitMoreResponse = true;
  server->MoreAppRequest(REQUEST_APP_COUNT, lastKey,
                         engine::BindTo(this, [this, opening = _opening, lastKey](std::shared_ptr<const MoreAppResponse> r) {
                           AppendPage(opening, lastKey, r);
                         }));
}

void MoreAppPage::AppendPage(int opening, const std::string& sentKey, const std::shared_ptr<const MoreAppResponse>& reply) {
  if (opening != _opening) {  // the page was closed and opened again meanwhile
    // The old answer is dropped, but the flag is released so that the new opening can ask for its
    // own pages.
    _waitMoreResponse = false;
    return;
  }
  if (!reply || !reply->data) return;  // paging stops: _waitMoreResponse stays set
  if (reply->data->last_key == sentKey) {
    // A page that names itself as the next one (the stored fallback repeats its
    // page) would be appended for ever: the list ends here.
    engine::LogWarning("MoreAppPage: the page after \"" + sentKey + "\" names itself again; the list ends");
    if (footer) footer->SetActive(true);
    _waitMoreResponse = false;
    return;
  }
  if (appList) {
    appList->AddApps(reply->data->apps);
    // The layout is rebuilt at once, before the flag is released, so that the next scroll event
    // measures a height that includes the new rows.
    if (appList->content()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(appList->content());
  }
  if (rootScroll && rootScroll->content) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rootScroll->content.Get());
  _waitMoreResponse = false;
}

// Empties everything Show filled, since the Init calls of the next opening add to what is there.
void MoreAppPage::OnButtonClose() {
  if (loopBanner) loopBanner->Clear();
  if (dotNavigation) dotNavigation->Clear();
  if (appList) appList->Clear();
  if (rootScroll) {
    // Stops leftover scrolling first, so that it cannot carry the content away from the top, which
    // is position 1.
    rootScroll->StopMovement();
    rootScroll->SetVerticalNormalizedPosition(1.0f);
  }
  gameObject()->SetActive(false);
}

void MoreAppPage::OnButtonLogo() {
  // The address comes with the held reply, so the logo does nothing until one with a web_site has
  // arrived.
  const std::shared_ptr<const MoreAppResponse>& held = ServerManager::Instance()->moreAppResponse();
  if (held && held->data && !held->data->web_site.empty())
    NativeManager::NativeBridge()->OpenWebAppView(held->data->web_site);
}

void MoreAppPage::OnChangeTopBannerPage(int page) {
  if (dotNavigation) dotNavigation->On(page);
}

}  // namespace MoreApp
