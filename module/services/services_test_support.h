// Test helpers of the app services: a harness with the module library's types
// and, when asked, the local game-server stand-in on loopback; the native
// plugin's recorder as "Class.method(args)" lines.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/java_bridge.h"
#include "engine/net/net_test_support.h"
#include "engine/player/harness.h"
#include "module/register_module.h"
#include "module/server/server_manager.h"
#include "tools/server/test_server.h"

namespace services_testing {

inline engine::HarnessConfig Config(std::vector<std::string> settings = {}, std::string assetsDir = QV_ASSETS_DIR) {
  engine::HarnessConfig c;
  c.assetsDir = std::move(assetsDir);
  c.registerTypes = Pavix::Module::RegisterModuleTypes;
  c.settings = std::move(settings);
  return c;
}

// The plugin calls since the last ClearCalls, "Class.method(arg, arg)" without the package.
inline std::vector<std::string> PluginCalls() {
  std::vector<std::string> out;
  for (const engine::JavaCall& c : engine::Engine::Current()->Get<engine::JavaBridge>().calls()) {
    std::string line = c.className.substr(c.className.rfind('.') + 1) + "." + c.method + "(";
    for (size_t i = 0; i < c.args.size(); ++i) line += (i ? ", " : "") + c.args[i];
    out.push_back(line + ")");
  }
  return out;
}

inline int CountOf(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0;
  return n;
}

// A harness whose server client talks to a stand-in of its own.
class StandInHarness {
 public:
  // The client and the probe sites point at the stand-in; `settings` come after.
  explicit StandInHarness(const std::vector<std::string>& settings = {}) : server_() {
    std::vector<std::string> all = {"server.base_url=" + server_.baseUrl(),
                                    "internet.probe_url_1=" + server_.baseUrl() + "/probe/1",
                                    "internet.probe_url_2=" + server_.baseUrl() + "/probe/2"};
    all.insert(all.end(), settings.begin(), settings.end());
    harness_ = std::make_unique<engine::Harness>(Config(std::move(all)));
  }
  qvtools::TestServer& server() { return server_; }
  engine::Harness& harness() { return *harness_; }
  engine::Engine& engine() { return harness_->engine(); }
  engine::LogCapture& log() { return harness_->log(); }

  // Runs frames until `done` holds or `seconds` of real time pass.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
    return engine::testing::RunUntil(engine(), done, seconds);
  }

  // An init request answered with `body`; true once the reply is in.
  bool InitWith(const std::string& body) {
    qvtools::RouteSwitch s;
    s.body = body;
    if (!server_.SetSwitch(Pavix::Module::Server::ServerManager::INIT_PATH, s)) return false;
    bool answered = false;
    Pavix::Module::Server::ServerManager::Instance()->InitRequest([&](auto) { answered = true; });
    return RunUntil([&] { return answered; });
  }

 private:
  qvtools::TestServer server_;
  std::unique_ptr<engine::Harness> harness_;
};

}  // namespace services_testing
