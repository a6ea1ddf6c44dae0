// Test support for the native bridge: a harness with the module's native types,
// the desktop plugin stand-in and its recorder of calls.
#pragma once

#include <string>
#include <vector>

#include "engine/device/desktop_plugin.h"
#include "engine/device/java_bridge.h"
#include "engine/player/harness.h"
#include "module/native/android_manager.h"
#include "module/native/native_manager.h"
#include "module/native/register.h"

namespace Pavix::Module::Test {

inline engine::HarnessConfig NativeHarnessConfig(std::vector<std::string> settings = {}) {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) { Native::RegisterNativeTypes(e); };
  c.settings = std::move(settings);
  return c;
}

inline engine::JavaBridge& Bridge() { return engine::Engine::Current()->Get<engine::JavaBridge>(); }
inline engine::DesktopPlugin& Plugin() { return engine::Engine::Current()->Get<engine::DesktopPlugin>(); }

// The calls recorded since the last ClearCalls, as "Class.method(arg, arg)" with
// the package prefix dropped ("Util.moreApp(com.x)").
inline std::vector<std::string> Calls() {
  std::vector<std::string> out;
  for (const engine::JavaCall& c : Bridge().calls()) {
    std::string cls = c.className.substr(c.className.rfind('.') + 1);
    std::string line = cls + "." + c.method + "(";
    for (size_t i = 0; i < c.args.size(); ++i) line += (i ? ", " : "") + c.args[i];
    out.push_back(line + ")");
  }
  return out;
}

inline Native::AndroidManager* Android() {
  return dynamic_cast<Native::AndroidManager*>(Native::NativeManager::NativeBridge());
}

}  // namespace Pavix::Module::Test
