// SampleScene (global namespace): the native bridge's sample. At Start it sets the
// interstitial id to the ad network's test unit ("ads.test.aos_interstitial_id")
// and binds its six buttons, each to one bridge call with fixed test values; the
// addresses and the other app's id are settings ("samples.*"). What the bridge
// does with the calls shows in the plugin stand-in's recorder and log.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

class SampleScene : public engine::Component {
 public:
  static constexpr const char* kWebViewUrlKey = "samples.web_view_url";
  static constexpr const char* kAppPageIdKey = "samples.app_page_id";
  static constexpr const char* kYoutubeUrlKey = "samples.youtube_url";
  static constexpr const char* kWebAppUrlKey = "samples.web_app_url";

  engine::Ref<engine::ui::Button> btnWebView;
  engine::Ref<engine::ui::Button> btnSetPush;
  engine::Ref<engine::ui::Button> btnInterstitial;
  engine::Ref<engine::ui::Button> btnPopup;
  engine::Ref<engine::ui::Button> btnYoutube;
  engine::Ref<engine::ui::Button> btnWebAppView;

  void Start() override;
};
