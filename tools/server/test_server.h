// TestServer: a game-server stand-in for one test, on a free loopback port.
//
//   qvtools::TestServer server;                       // in this process
//   qvtools::TestServer child({.mode = qvtools::TestServer::Mode::Child});
//   ASSERT_TRUE(server.ok()) << server.error();
//   settings.Set("server.base_url", server.baseUrl());
//   server.SetSwitch("/probe/1", {.delayMs = 3000});
//   auto lines = server.Requests();                   // the request log, parsed
//
// In-process mode runs a GameServer on its own threads; child mode starts the
// qv_server program and stops it with SIGTERM. Both write the request log to a
// fresh temporary folder that is removed with the TestServer. Switches go through
// the control endpoint in either mode.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/server/game_server.h"
#include "tools/server/route_switches.h"

namespace qvtools {

class TestServer {
 public:
  enum class Mode { InProcess, Child };
  struct Options {
    Mode mode = Mode::InProcess;
    std::string samplesDir{};  // empty: the source tree's samples
    std::string packsDir{};
    std::string sheetsDir{};  // empty: the samples' sheets/ (tests that post give their own)
    std::string configFile{};
    int64_t fixedNowMs = 0;
  };

  TestServer() : TestServer(Options{}) {}
  explicit TestServer(Options options);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  bool ok() const { return port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::string& logPath() const { return logPath_; }
  const std::string& tempDir() const { return tempDir_; }

  bool SetSwitch(const std::string& path, const RouteSwitch& s);
  bool ClearSwitches();
  // Every logged request so far, oldest first.
  std::vector<nlohmann::json> Requests() const;
  // Logged requests whose path equals `path`.
  std::vector<nlohmann::json> RequestsTo(const std::string& path) const;
  void Stop();

 private:
  bool StartChild(const Options& options);
  bool Control(const std::string& path, const std::string& body);

  std::string tempDir_;
  std::string logPath_;
  std::string error_;
  int port_ = 0;
  std::unique_ptr<GameServer> inProcess_;
  pid_t child_ = -1;
};

}  // namespace qvtools
