// Test helpers of the server client: a whole engine talking to the local
// game-server stand-in on loopback, driven in real time (transfers run at the
// network's pace, not the stepped clock's).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/net/net_test_support.h"
#include "engine/player/harness.h"
#include "module/server/register.h"
#include "tools/server/test_server.h"

namespace Pavix::Module::Server::testing {

struct StandIn {
  qvtools::TestServer::Options server{};
  std::vector<std::string> settings{};   // extra "key=value" overrides
  std::string assetsDir = QV_ASSETS_DIR;
  bool pointAtServer = true;             // server.base_url = the stand-in
};

class ServerTest {
 public:
  explicit ServerTest(StandIn options = {}) : server_(options.server), harness_(Config(options, server_)) {}

  qvtools::TestServer& server() { return server_; }
  engine::Harness& harness() { return harness_; }
  engine::Engine& engine() { return harness_.engine(); }
  engine::LogCapture& log() { return harness_.log(); }

  // Frames of `dt` until `done` holds or `seconds` of real time pass.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10.0, float dt = 1.0f / 60.0f) {
    return engine::testing::RunUntil(harness_.engine(), done, seconds, dt);
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) harness_.engine().RunFrame(dt);
  }
  std::string PersistentFile(const std::string& name) {
    return harness_.engine().persistentDataPath() + "/" + name;
  }

 private:
  static engine::HarnessConfig Config(const StandIn& o, const qvtools::TestServer& server) {
    engine::HarnessConfig c;
    c.assetsDir = o.assetsDir;
    c.registerTypes = RegisterServerTypes;
    if (o.pointAtServer) c.settings.push_back("server.base_url=" + server.baseUrl());
    for (const auto& s : o.settings) c.settings.push_back(s);
    return c;
  }
  qvtools::TestServer server_;
  engine::Harness harness_;
};

}  // namespace Pavix::Module::Server::testing
