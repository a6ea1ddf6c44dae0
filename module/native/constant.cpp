/*
 * Looks up ad unit ids by name in the running engine's settings, with built-in defaults behind
 * them.
 */
#include "module/native/constant.h"

#include "engine/core/engine.h"

namespace Pavix::Module::Native {

namespace {
// Without a current engine the lookup is skipped and def is returned, so an id can be asked for
// before an engine exists.
std::string Setting(const char* key, const char* def) {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->settings().GetString(key, def) : std::string(def);
}
}  // namespace

std::string Constant::AosAdmob::BANNER_ID_FOR_TEST() { return Setting(kBannerKey, kBannerDefault); }
std::string Constant::AosAdmob::INTERSTITIAL_FOR_TEST() { return Setting(kInterstitialKey, kInterstitialDefault); }
std::string Constant::IosAdmob::BANNER_ID_FOR_TEST() { return Setting(kBannerKey, kBannerDefault); }
std::string Constant::IosAdmob::INTERSTITIAL_FOR_TEST() { return Setting(kInterstitialKey, kInterstitialDefault); }

}  // namespace Pavix::Module::Native
