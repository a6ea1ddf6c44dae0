// Application: the facts of the phone and the app that game code asks for, read
// from engine::Settings, and the two things the app can ask of the phone: open an
// address and quit.
//
//   systemLanguage()  "device.language" ("English"); an unknown name logs once and
//                     reads as Unknown
//   isDebugBuild()    "debug" (false)
//   identifier()      the package name, "app.package_name" ("com.pavix.quilvara")
//   version()         the version name, "app.version_name" ("1.0.0")
//   versionCode()     "app.version_code" (1)
//   platformName()    always "android": the game runs as the Android build
//   internetReachability()  "device.reachability" ("ReachableViaLocalAreaNetwork"),
//                     read at every call; an unknown name logs once and reads as
//                     the default. Nothing is probed.
//   OpenURL(url)      through the UrlOpener service (http and https only)
//   Quit(status)      runs the engine's quit hooks (prefs are saved there), then asks
//                     the player to end the main loop with `status`
// Main thread only.
#pragma once

#include <string>

#include "engine/device/network_reachability.h"
#include "engine/device/system_language.h"

namespace engine::Application {

SystemLanguage systemLanguage();
bool isDebugBuild();
std::string identifier();
std::string version();
int versionCode();
std::string platformName();
NetworkReachability internetReachability();
bool OpenURL(const std::string& url);
void Quit(int status = 0);

}  // namespace engine::Application
