// Constant: fixed values of the module library. The ad network's published test
// unit ids are settings (keys below) whose defaults are the published values;
// they are read when asked for, so a test or a local settings file can change
// them. Pure reads, main thread (settings live in the current engine).
#pragma once

#include <string>

namespace Pavix::Module::Native {

struct Constant {
  struct Admob {
    static constexpr float INTERSTITIAL_DELAY_TIME = 180.0f;
  };
  // The Android test units (the ones the Android bridge passes).
  struct AosAdmob {
    static constexpr const char* kBannerKey = "ads.test.aos_banner_id";
    static constexpr const char* kBannerDefault = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kInterstitialKey = "ads.test.aos_interstitial_id";
    static constexpr const char* kInterstitialDefault = "ca-app-pub-3940256099942544/1033173712";
    static std::string BANNER_ID_FOR_TEST();
    static std::string INTERSTITIAL_FOR_TEST();
  };
  // The other mobile platform's test units (not read by the Android bridge).
  struct IosAdmob {
    static constexpr const char* kBannerKey = "ads.test.ios_banner_id";
    static constexpr const char* kBannerDefault = "ca-app-pub-3940256099942544/2934735716";
    static constexpr const char* kInterstitialKey = "ads.test.ios_interstitial_id";
    static constexpr const char* kInterstitialDefault = "ca-app-pub-3940256099942544/4411468910";
    static std::string BANNER_ID_FOR_TEST();
    static std::string INTERSTITIAL_FOR_TEST();
  };
  struct Screen {
    static constexpr float PPU = 100.0f;
    static constexpr float WIDTH = 1280.0f;
    static constexpr float HEIGHT = 720.0f;
  };
};

}  // namespace Pavix::Module::Native
