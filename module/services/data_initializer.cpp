/*
 * Applies process-wide settings from the first component to wake and skips the work in later ones.
 * The flag that decides this is held as an engine service, so it is shared by all instances and
 * disappears with its engine.
 */
#include "module/services/data_initializer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "module/native/native_manager.h"
#include "module/server/server_manager.h"

namespace {

// The run flag, one per engine (an engine service).
struct DataInitializerRun {
  bool done = false;
};

// The service is added on the first request, so even a plain query through _init creates it, still
// unset.
DataInitializerRun& RunFlag() {
  engine::Engine& e = *engine::Engine::Current();
  DataInitializerRun* flag = e.TryGet<DataInitializerRun>();
  return flag ? *flag : e.AddService<DataInitializerRun>();
}

}  // namespace

bool DataInitializer::_init() { return RunFlag().done; }

void DataInitializer::Awake() {
  DataInitializerRun& run = RunFlag();
  if (run.done) return;
  // Raised before the work, so another instance waking during the set-up would already return
  // above.
  run.done = true;

  using Pavix::Module::Native::NativeManager;
  const engine::Settings& settings = engine::Engine::Current()->settings();
  NativeManager::APP_ID = settings.GetString(NativeManager::kAppIdKey, "");
  NativeManager::BANNER_ID = settings.GetString(NativeManager::kBannerIdKey, "");
  NativeManager::INTERSTITIAL_ID = settings.GetString(NativeManager::kInterstitialIdKey, "");

  engine::Input::SetMultiTouchEnabled(false);
  engine::tween::Tweens().SetCapacity(kTweenCapacity, kSequenceCapacity);
  // The ad ids have been stored by the time the bridge is asked for here.
  Pavix::Module::Server::ServerManager::Instance()->SetVersionCode(NativeManager::NativeBridge()->GetVersionCode());
}
