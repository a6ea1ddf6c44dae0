/*
 * Apart from the fixed platform name, each fact is answered from the settings of the engine that
 * is current at the call, so nothing is cached and a changed setting shows at the next call. With
 * no current engine the facts fall back to the same defaults as for a missing setting, while
 * OpenURL returns false and Quit does nothing.
 */
#include "engine/device/application.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/url_opener.h"

namespace engine::Application {

namespace {
const Settings* CurrentSettings() {
  Engine* e = Engine::Current();
  return e ? &e->settings() : nullptr;
}
std::string Text(const char* key, const char* def) {
  const Settings* s = CurrentSettings();
  return s ? s->GetString(key, def) : def;
}
}  // namespace

SystemLanguage systemLanguage() {
  const std::string name = Text("device.language", "English");
  SystemLanguage lang = SystemLanguage::Unknown;
  // The name is part of the warning's key, so "Klingon" warns once and another unknown name still
  // gets its own warning.
  if (!SystemLanguageFromName(name, lang))
    LogWarningOnce("device:language:" + name, "DEVICE: unknown \"device.language\" \"" + name + "\"; read as Unknown");
  return lang;
}

bool isDebugBuild() {
  const Settings* s = CurrentSettings();
  return s && s->GetBool("debug", false);
}

std::string identifier() { return Text("app.package_name", "com.pavix.quilvara"); }
std::string version() { return Text("app.version_name", "1.0.0"); }

int versionCode() {
  const Settings* s = CurrentSettings();
  return s ? s->GetInt("app.version_code", 1) : 1;
}

std::string platformName() { return "android"; }

NetworkReachability internetReachability() {
  constexpr NetworkReachability kDefault = NetworkReachability::ReachableViaLocalAreaNetwork;
  const std::string name = Text("device.reachability", NetworkReachabilityName(kDefault));
  NetworkReachability reachability = kDefault;
  if (!NetworkReachabilityFromName(name, reachability)) {
    LogWarningOnce("device:reachability:" + name,
                   "DEVICE: unknown \"device.reachability\" \"" + name + "\"; read as " + NetworkReachabilityName(kDefault));
    // Returning kDefault keeps the result independent of whatever the failed lookup left in its
    // output argument.
    return kDefault;
  }
  return reachability;
}

bool OpenURL(const std::string& url) {
  Engine* e = Engine::Current();
  UrlOpener* opener = e ? e->TryGet<UrlOpener>() : nullptr;
  if (!opener) {
    LogWarning("DEVICE: no address opener in this engine; \"" + url + "\" not opened");
    return false;
  }
  return opener->Open(url);
}

void Quit(int status) {
  Engine* e = Engine::Current();
  if (!e) return;
  Log("DEVICE: quit with status " + std::to_string(status));
  // Hooks run before the quit is requested, so a hook still sees QuitRequested() as false.
  e->RunQuitHooks();
  e->Quit(status);
}

}  // namespace engine::Application
