/*
 * Sets up the home screen's promotion column from server data and reacts to its presses. Init
 * decides what is visible and installs the press actions, which later call the OnButton methods;
 * app presses go through PressPromotedApp, while the video button makes its own calls.
 */
#include "scenes/home/side_ads.h"

#include "engine/core/game_object.h"
#include "module/native/native_manager.h"
#include "module/server/server_manager.h"
#include "module/services/firebase_manager.h"
#include "scenes/home/more_app_page.h"
#include "scenes/home/promo_entry.h"
#include "scenes/home/this_app.h"

namespace MoreApp {

using Pavix::Module::Native::NativeManager;
using Pavix::Module::Server::ServerManager;

namespace {
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

void SideAds::Init(const Pavix::Module::Server::UseMores& useMores, const Pavix::Module::Server::Youtube& youtubeData,
                   const std::vector<App>& appDatas) {
  gameObject()->SetActive(true);

  SetShown(moreApp.Get(), useMores.more_apps == 1);
  if (useMores.more_apps == 1 && moreApp) {
    // Init may run again on the same button; without this removal each run would add another
    // listener and one press would open the page several times.
    moreApp->onClick.RemoveRuntimeListeners();
    moreApp->onClick.AddListener([this] { OnButtonMore(); }, this);
  }

  // Kept as a member because the press comes later, when youtubeData may be gone.
  _youtubeLink = youtubeData.link;
  SetShown(youtube.Get(), useMores.youtube == 1);
  if (useMores.youtube == 1 && youtube) youtube->Init(youtubeData.img, {}, [this] { OnButtonYoutube(); });

  if (useMores.home_apps == 1) {
    InitSideApps(FilterThisApp(appDatas));
  } else {
    for (const engine::Ref<ImageUrlButton>& slot : apps) SetShown(slot.Get(), false);
  }
}

std::vector<SideAds::App> SideAds::FilterThisApp(const std::vector<App>& list) { return WithoutThisApp(list); }

void SideAds::InitSideApps(const std::vector<App>& list) {
  for (size_t k = 0; k < apps.size(); ++k) {
    ImageUrlButton* slot = apps[k].Get();
    // An unset slot still uses up its index, so app k is skipped, not moved to the next slot.
    if (!slot) continue;
    // With 4 slots and 2 apps, slots 0 and 1 are filled while 2 and 3 are hidden; with 6 apps the
    // last two are not shown.
    if (k >= list.size()) {
      SetShown(slot, false);
      continue;
    }
    SetShown(slot, true);
    const App& app = list[k];
    // Package and id are captured by copy, since the filtered list is a temporary that ends with
    // the InitSideApps call.
    slot->Init(app.img_url, {}, [this, package = app.package_name, appleId = app.apple_id] {
      OnButtonApp(package, appleId);
    });
  }
}

void SideAds::OnButtonMore() {
  if (moreAppPage) moreAppPage->Open();
}

void SideAds::OnButtonApp(const std::string& packageName, const std::string& appleId) {
  static_cast<void>(appleId);  // the store of this platform finds apps by package
  PressPromotedApp(packageName, "home_ad_app", 1, 0, 0);
}

void SideAds::OnButtonYoutube() {
  NativeManager::NativeBridge()->ShowYoutube(_youtubeLink);
  FirebaseManager::Instance()->GameEntry("home_ad_youtube");
  // The video channel has no package, so the fixed word "youtube" takes that place in the click
  // log.
  ServerManager::Instance()->LogClickRequest(1, 0, 0, 0, "youtube", {});
}

}  // namespace MoreApp
