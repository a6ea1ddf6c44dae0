// AdmobController: the ad policy. When banners and interstitials show is the
// game server's (the init reply's `use_admob` switches and `admob_interval`);
// showing them is the native bridge's.
//
// ShowInterstitialAds(onEnded) runs `onEnded` exactly once: after the ad has
// closed, or at once when no ad is shown (switch off, no init reply or a block
// of it missing, interval not over). The interval runs from the close of the
// last interstitial, stored under LAST_INTERSTITIAL_TIME as a decimal string of
// Unix milliseconds (engine clock), written at the close without an explicit
// save. A stored value that is not a decimal integer counts as nothing stored.
// Static; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class AdmobController {
 public:
  AdmobController() = delete;

  static constexpr const char* LAST_INTERSTITIAL_TIME = "last_interstitial_time";

  static void ShowInterstitialAds(std::function<void()> onEnded);
  static void ShowBannerAds();
  static void HideBannerAds();
  static bool UseAdmobInterstitial();
  static bool UseAdmobBanner();

  // Whether an interstitial is due at `nowMs` with the stored text `stored`.
  static bool IsInterstitialDue(const std::string& stored, int64_t nowMs, int64_t intervalMs);
  // A whole decimal number ("-12", "1798761600000"); none for anything else.
  static std::optional<int64_t> ParseStoredTime(const std::string& text);
};
