/*
 * Every call reads the switches and the interval afresh from the last init reply, so a new reply
 * takes effect at the next call. A banner call depends on its switch alone; an interstitial must
 * also pass the comparison of the stored close time with the interval. The caller's callback then
 * either travels into the closure given to the native bridge or runs before ShowInterstitialAds
 * returns.
 */
#include "module/services/admob_controller.h"

#include <charconv>
#include <utility>

#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "module/native/native_manager.h"
#include "module/server/server_manager.h"

namespace {

// The init block of the last init reply, when the reply and its data carry one.
const Pavix::Module::Server::Init* InitBlock() {
  using Pavix::Module::Server::ServerManager;
  if (!ServerManager::Exist()) return nullptr;  // no client yet, so no reply either
  const auto& reply = ServerManager::Instance()->initResponse();
  if (!reply || !reply->data || !reply->data->init) return nullptr;
  return &*reply->data->init;
}

}  // namespace

bool AdmobController::UseAdmobInterstitial() {
  const Pavix::Module::Server::Init* init = InitBlock();
  // Only the value 1 means on; a missing reply or block reads as off.
  return init && init->use_admob && init->use_admob->interstitial == 1;
}

bool AdmobController::UseAdmobBanner() {
  const Pavix::Module::Server::Init* init = InitBlock();
  return init && init->use_admob && init->use_admob->banner == 1;
}

std::optional<int64_t> AdmobController::ParseStoredTime(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  // from_chars takes a leading minus but no plus sign or space. It stops at the first foreign
  // character, so "12abc" yields 12 and only the end-pointer check rejects it.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

bool AdmobController::IsInterstitialDue(const std::string& stored, int64_t nowMs, int64_t intervalMs) {
  std::optional<int64_t> last = ParseStoredTime(stored);
  if (!last) return true;
  int64_t elapsed = 0;
  // A stored time so far off that the difference overflows is as good as none.
  if (__builtin_sub_overflow(nowMs, *last, &elapsed)) return true;
  // A stored time ahead of the clock gives a negative difference: 1000 - 5000 = -4000, which is
  // not due for a positive interval.
  return elapsed >= intervalMs;
}

void AdmobController::ShowInterstitialAds(std::function<void()> onEnded) {
  if (UseAdmobInterstitial()) {
    const std::string stored = engine::PlayerPrefs::GetString(LAST_INTERSTITIAL_TIME, "");
    // InitBlock is dereferenced unchecked because UseAdmobInterstitial has just found it present.
    if (IsInterstitialDue(stored, engine::Time::UnixMillis(), InitBlock()->admob_interval)) {
      Pavix::Module::Native::NativeManager::NativeBridge()->InterstitialAd("on", [onEnded = std::move(onEnded)] {
        // The close time is stored before onEnded, so a callback that asks for another ad is
        // measured against this close.
        engine::PlayerPrefs::SetString(LAST_INTERSTITIAL_TIME, std::to_string(engine::Time::UnixMillis()));
        if (onEnded) onEnded();
      });
      // onEnded has been moved into the closure, so control must not reach the call below.
      return;
    }
  }
  if (onEnded) onEnded();
}

void AdmobController::ShowBannerAds() {
  if (UseAdmobBanner()) Pavix::Module::Native::NativeManager::NativeBridge()->BannerAd("on");
}

void AdmobController::HideBannerAds() {
  if (UseAdmobBanner()) Pavix::Module::Native::NativeManager::NativeBridge()->BannerAd("off");
}
