// RouteSwitches: what the stand-in does instead of its normal reply, per path.
//
// A switch can delay the reply, replace its status and body, send a body that is
// not JSON, or close the connection without a complete reply; and, to try a
// client's bounds: send a body that never ends, announce a Content-Length other
// than what is sent, list other sizes in a pack index than its files have, or
// send JSON nested N deep. Switches come from a JSON config file and from the
// control endpoint:
//   {"/rpc/mobile/advertise/show": {"delay_ms": 2000, "status": 500, "body": "...",
//                                   "not_json": true, "close": true}}
//   {"/packs/english": {"listed_size": 3}, "/images/*": {"endless": true},
//    "/packs/english/hello.txt": {"content_length": 1000000}, "/rpc/*": {"deep_json": 100000}}
// A key ending in "*" matches every path that starts with the rest. Thread-safe:
// the server's handlers read switches from its worker threads.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace qvtools {

struct RouteSwitch {
  int delayMs = 0;
  int status = 0;                   // 0: the normal status
  std::optional<std::string> body{};  // replaces the normal body
  bool notJson = false;             // an HTML error page in place of the JSON reply
  bool close = false;               // drop the connection before a complete reply
  bool endless = false;             // a chunked body that never ends (until the client leaves)
  int chunkDelayMs = 0;             // the pause between an endless body's 64 KiB chunks
  int64_t contentLength = -1;       // announced instead of the body's real length; the body is sent as it is
  std::optional<int64_t> listedSize{};  // every size in a pack index reply replaced by this
  int deepJson = 0;                 // the body is an array nested this deep

  static std::optional<RouteSwitch> FromJson(const nlohmann::json& j, std::string* error);
  nlohmann::json ToJson() const;
};

class RouteSwitches {
 public:
  void Set(const std::string& path, RouteSwitch s);
  void Clear();
  // Merges {"path": {...}, ...}; false with `error` set when a member is malformed.
  bool Load(const nlohmann::json& j, std::string* error);
  // The switch for a path: an exact key first, then the longest matching prefix key.
  std::optional<RouteSwitch> Find(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, RouteSwitch> switches_;
};

}  // namespace qvtools
