/*
 * Fills the engine's type registry with the two bridge components. The AndroidManager entry also
 * maps message names to handlers, so a handler renamed in C++ must keep its string here.
 */
#include "module/native/register.h"

#include "engine/core/engine.h"
#include "module/native/android_manager.h"
#include "module/native/dummy_native_manager.h"

namespace Pavix::Module::Native {

void RegisterNativeTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // A second call on the same registry does nothing. AndroidManager stands for both types, since
  // they are added together.
  if (types.Find(typeid(AndroidManager))) return;
  using M = void (AndroidManager::*)(const std::string&);
  // The cast to M picks the handler that takes one string, should a name have several overloads.
  types.Add<AndroidManager>("AndroidManager")
      .Method("ShowConsentForm", static_cast<M>(&AndroidManager::ShowConsentForm))
      .Method("OnInitAdmob", static_cast<M>(&AndroidManager::OnInitAdmob))
      .Method("OnSuccessAddBanner", static_cast<M>(&AndroidManager::OnSuccessAddBanner))
      .Method("BannerHeight", static_cast<M>(&AndroidManager::BannerHeight))
      .Method("OnFailedAddBanner", static_cast<M>(&AndroidManager::OnFailedAddBanner))
      .Method("OnAdBannerOpen", static_cast<M>(&AndroidManager::OnAdBannerOpen))
      .Method("OnAdBannerClicked", static_cast<M>(&AndroidManager::OnAdBannerClicked))
      .Method("OnAdBannerClosed", static_cast<M>(&AndroidManager::OnAdBannerClosed))
      .Method("OpenInterstitial", static_cast<M>(&AndroidManager::OpenInterstitial))
      .Method("ClosedInterstitial", static_cast<M>(&AndroidManager::ClosedInterstitial))
      .Method("OnIntroVideoFinished", &AndroidManager::OnIntroVideoFinished);
  // Added without methods, so no message handler is registered by name for this type.
  types.Add<DummyNativeManager>("DummyNativeManager");
}

}  // namespace Pavix::Module::Native
