// GameServer: the local stand-in for the game's server, on loopback only.
//
// It answers the game's six requests with sample replies (SampleReplies), the
// internet-check probes (HEAD or GET of "/probe" and anything under "/probe/"),
// the asset packs of the delivery service (PackFiles), images from the samples'
// "images" folder, and the sound-sheet tabs of the spreadsheet script (SheetStore). Per-path switches (RouteSwitches) delay or spoil
// replies; the control endpoints set them while it runs:
//   POST /control/switch  {"path": "/rpc/...", "delay_ms": 2000, ...}
//                         or {"switches": {"/rpc/...": {...}, ...}}
//   POST /control/reset   clears every switch
// Every other request is written to the request log (RequestLog) before it is
// answered. Start() serves on worker threads until Stop() or destruction.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tools/server/request_log.h"
#include "tools/server/route_switches.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace qvtools {

class PackFiles;
class SampleReplies;
class SheetStore;

struct ServerOptions {
  int port = 0;              // 0: any free port
  std::string samplesDir{};    // empty: tools/server/samples of the source tree
  std::string packsDir{};      // empty: no packs
  std::string sheetsDir{};     // empty: <samplesDir>/sheets
  std::string logFile{};       // empty: no request log
  std::string configFile{};    // optional JSON: {"switches": {...}}
  int64_t fixedNowMs = 0;    // 0: the OS clock for "{{now_ms}}"
};

class GameServer {
 public:
  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds to 127.0.0.1 and starts serving; false with `error` set on failure.
  bool Start(std::string* error);
  void Stop();
  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  RouteSwitches& switches() { return switches_; }

 private:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  void Route();
  Handler Wrap(Handler normal);
  bool Stopping();
  void ApplySwitchAfter(const RouteSwitch& s, httplib::Response& res);
  bool ApplySwitchBefore(const RouteSwitch& s, httplib::Response& res);
  void HandleControl(const httplib::Request& req, httplib::Response& res);
  bool Sleep(int ms);

  ServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::unique_ptr<SampleReplies> samples_;
  std::unique_ptr<PackFiles> packs_;
  std::unique_ptr<PackFiles> images_;
  std::unique_ptr<SheetStore> sheets_;
  RouteSwitches switches_;
  RequestLog log_;
  std::thread thread_;
  int port_ = 0;
  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool stopping_ = false;
};

}  // namespace qvtools
