/*
 * Fills a type registry with the home screen's components, giving each a name and tying further
 * names to member pointers for its fields and, for some, its methods. The public function checks
 * for HomeScene first, then adds the more-apps group, HomeScene itself and the game's own Home.
 * The name strings are separate from the C++ identifiers, so renaming a member in code leaves its
 * registered name unchanged.
 */
#include "scenes/home/register.h"

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "scenes/home/dot_navigation.h"
#include "scenes/home/follow_rect_transform_size.h"
#include "scenes/home/home.h"
#include "scenes/home/home_scene.h"
#include "scenes/home/image_url_button.h"
#include "scenes/home/loop_banner.h"
#include "scenes/home/more_app_list.h"
#include "scenes/home/more_app_page.h"
#include "scenes/home/scroll_event.h"
#include "scenes/home/side_ads.h"

namespace Pavix::Module::CommonScene {

namespace {

// The using directive stays inside this function, so the short MoreApp names do not spread to the
// rest of the namespace.
void RegisterMoreAppTypes(engine::TypeRegistry& types) {
  using namespace ::MoreApp;
  types.Add<ImageUrlButton>("ImageUrlButton").Field("image", &ImageUrlButton::image);
  // The three std::function actions of ScrollEvent are not registered; code has to set them.
  types.Add<ScrollEvent>("ScrollEvent").Field("scrollBannerHorizontal", &ScrollEvent::scrollBannerHorizontal);
  types.Add<FollowRectTransformSize>("FollowRectTransformSize")
      .Field("target", &FollowRectTransformSize::target)
      .Field("followWidth", &FollowRectTransformSize::followWidth)
      .Field("followHeight", &FollowRectTransformSize::followHeight);
  types.Add<DotNavigation>("DotNavigation").Field("dotTemplate", &DotNavigation::dotTemplate);
  types.Add<LoopBanner>("LoopBanner")
      .Field("targetScroll", &LoopBanner::targetScroll)
      .Field("scrollEvent", &LoopBanner::scrollEvent)
      .Field("bannerTemplate", &LoopBanner::bannerTemplate);
  types.Add<MoreAppList>("MoreAppList").Field("appTemplate", &MoreAppList::appTemplate);
  // Only the references to other objects are registered as fields. The two wait flags are run-time
  // state and stay out, as do the handlers that take a scroll value or a page number.
  types.Add<MoreAppPage>("MoreAppPage")
      .Field("loopBanner", &MoreAppPage::loopBanner)
      .Field("dotNavigation", &MoreAppPage::dotNavigation)
      .Field("appList", &MoreAppPage::appList)
      .Field("footer", &MoreAppPage::footer)
      .Field("closeButton", &MoreAppPage::closeButton)
      .Field("pavixLogo", &MoreAppPage::pavixLogo)
      .Field("rootScroll", &MoreAppPage::rootScroll)
      .Method("Open", &MoreAppPage::Open)
      .Method("OnButtonClose", &MoreAppPage::OnButtonClose);
  // OnButtonApp is left out because it needs a package and an apple id; InitSideApps binds those
  // per slot in code. The stored video link is likewise absent, since Init fills it.
  types.Add<SideAds>("SideAds")
      .Field("moreAppPage", &SideAds::moreAppPage)
      .Field("moreApp", &SideAds::moreApp)
      .Field("youtube", &SideAds::youtube)
      .Field("apps", &SideAds::apps)
      .Method("OnButtonMore", &SideAds::OnButtonMore)
      .Method("OnButtonYoutube", &SideAds::OnButtonYoutube);
}

}  // namespace

void RegisterHomeTypes(engine::TypeRegistry& types) {
  // HomeScene stands for the whole set: once it is found, nothing below runs. A type added to this
  // function is therefore covered by the same check and needs none of its own.
  if (types.Find(typeid(HomeScene))) return;
  RegisterMoreAppTypes(types);
  types.Add<HomeScene>("HomeScene")
      .Field("bg", &HomeScene::bg)
      .Field("bgSpine", &HomeScene::bgSpine)
      .Field("playImage", &HomeScene::playImage)
      .Field("playButton", &HomeScene::playButton)
      .Field("settingButton", &HomeScene::settingButton)
      .Field("backButton", &HomeScene::backButton)
      .Field("sideAds", &HomeScene::sideAds)
      .Field("hiddenBlock", &HomeScene::hiddenBlock)
      .Field("nextSceneName", &HomeScene::nextSceneName)
      .Method("OnButtonPlay", &HomeScene::OnButtonPlay)
      .Method("OnButtonSetting", &HomeScene::OnButtonSetting)
      .Method("OnButtonBack", &HomeScene::OnButtonBack);
  // This type is registered under a dotted name with its full namespace, unlike the short names
  // above, so a lookup by plain "Home" would not match this string.
  types.Add<Tavoli::Quilvara::Scripts::Home::Home>("Tavoli.Quilvara.Scripts.Home.Home")
      .Field("title", &Tavoli::Quilvara::Scripts::Home::Home::title)
      .Field("soundSourceData", &Tavoli::Quilvara::Scripts::Home::Home::soundSourceData)
      .Method("PlayButtonSound", &Tavoli::Quilvara::Scripts::Home::Home::PlayButtonSound);
}

}  // namespace Pavix::Module::CommonScene
