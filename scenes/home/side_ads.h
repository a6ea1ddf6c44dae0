// SideAds: the home screen's cross-promotion column: a more-apps button, a
// video-channel button and a row of app icon slots, each switched on by the
// init reply's `use_mores` flags (1 = on).
//
// Init shows the column, the more-apps button exactly when `more_apps` is 1, the
// video button exactly when `youtube` is 1 (its picture from the reply), and,
// when `home_apps` is 1, the reply's apps without this app in the icon slots in
// order (slot k shows app k; slots beyond the apps are hidden). Presses open the
// store page or the channel through the native bridge, send an analytics entry
// event and a click log (home 1) to the game server; the more-apps button opens
// the more-apps page. Log replies are ignored.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "module/server/init_response.h"
#include "scenes/home/image_url_button.h"

namespace MoreApp {

class MoreAppPage;

class SideAds : public engine::Component {
 public:
  using App = Pavix::Module::Server::App;

  engine::Ref<MoreAppPage> moreAppPage;
  engine::Ref<engine::ui::Button> moreApp;
  engine::Ref<ImageUrlButton> youtube;
  std::vector<engine::Ref<ImageUrlButton>> apps;  // the icon slots in display order
  std::string _youtubeLink;

  void Init(const Pavix::Module::Server::UseMores& useMores, const Pavix::Module::Server::Youtube& youtubeData,
            const std::vector<App>& appDatas);
  void OnButtonMore();
  void OnButtonApp(const std::string& packageName, const std::string& appleId);
  void OnButtonYoutube();
  static std::vector<App> FilterThisApp(const std::vector<App>& list);
  void InitSideApps(const std::vector<App>& list);
};

}  // namespace MoreApp
