// MoreAppPage: the full-screen more-apps page that the side column opens: the
// banner carousel with its page dots above the list of apps, in one vertical
// scroll view, a close button and the maker's logo button.
//
// Open asks the game server for the first 20 apps (ignored while that request is
// on its way); the reply shows the page (a show log, list 1; with banners on,
// the carousel, one dot per distinct banner and a second show log, banner 1; the
// list when the reply holds apps). Scrolling to within 1400 UI units of the
// list's end asks for the next 20 after the reply's `last_key`, appended below;
// an empty key shows the footer instead, which ends paging until the next Open.
// A further page without data stops paging for the rest of the page's life.
// Close empties the page, scrolls back to the top and hides it. The listeners
// of the close button, the logo, the root scroll and the carousel are added
// while the page is enabled. Replies are bound to the page.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "module/core/custom_ui_button.h"
#include "module/server/more_app_response.h"
#include "scenes/home/dot_navigation.h"
#include "scenes/home/loop_banner.h"
#include "scenes/home/more_app_list.h"

namespace MoreApp {

class MoreAppPage : public engine::Component {
 public:
  static constexpr float REQUEST_ADD_MOREAPP_DISTANCE = 1400.0f;
  static constexpr int REQUEST_APP_COUNT = 20;

  engine::Ref<LoopBanner> loopBanner;
  engine::Ref<DotNavigation> dotNavigation;
  engine::Ref<MoreAppList> appList;
  engine::Ref<engine::GameObject> footer;
  engine::Ref<Pavix::Module::Core::CustomUIButton> closeButton;
  engine::Ref<engine::ui::Button> pavixLogo;
  engine::Ref<engine::ui::ScrollRect> rootScroll;
  bool _waitInitResponse = false;
  bool _waitMoreResponse = false;

  void Open();
  void Show(std::shared_ptr<const Pavix::Module::Server::MoreAppResponse> reply);
  void OnButtonClose();
  void OnButtonLogo();
  void OnRootScrollValueChanged(engine::Vector2 value);
  void OnChangeTopBannerPage(int page);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetBannersShown(bool shown);
  void AppendPage(int opening, const std::string& sentKey,
                  const std::shared_ptr<const Pavix::Module::Server::MoreAppResponse>& reply);

  // Each Open starts a new opening; a further page asked for in an earlier one is dropped.
  int _opening = 0;
  engine::Event<>::Id _closeListener = 0;
  engine::Event<>::Id _logoListener = 0;
  engine::Event<engine::Vector2>::Id _scrollListener = 0;
};

}  // namespace MoreApp
