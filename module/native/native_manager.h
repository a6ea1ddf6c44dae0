// NativeManager: the way to the native bridge.
//
// NativeBridge() and NativeEvent() hand out the one component on the persistent
// object "AndroidManager" (an AndroidManager: the bridge and the intro-video
// event holder at once). The first use creates the object, kept across scene
// loads; when that object has been destroyed, the next use creates it again, and
// when only its component was destroyed, the next use adds one to the same object.
// The ad ids are written once at start-up from the settings named below; an
// empty id makes the bridge pass the ad network's test id. Main thread only.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "module/native/i_native_message_bridge.h"
#include "module/native/native_event.h"

namespace Pavix::Module::Native {

class NativeManager {
 public:
  NativeManager() = delete;

  static constexpr const char* kObjectName = "AndroidManager";
  // Settings the start-up set-up reads the ad ids from (defaults: empty).
  static constexpr const char* kAppIdKey = "ads.app_id";
  static constexpr const char* kBannerIdKey = "ads.banner_id";
  static constexpr const char* kInterstitialIdKey = "ads.interstitial_id";

  static inline std::string APP_ID;
  static inline std::string BANNER_ID;
  static inline std::string INTERSTITIAL_ID;

  static INativeMessageBridge* NativeBridge();
  static ::Pavix::Module::Native::NativeEvent* NativeEvent();

 private:
  static void Init();
  static inline engine::Ref<::Pavix::Module::Native::NativeEvent> _nativeEvent;
  static inline engine::Ref<engine::Component> _nativeBridge;
};

}  // namespace Pavix::Module::Native
