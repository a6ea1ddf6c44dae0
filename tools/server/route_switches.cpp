/*
 * Parses, stores and looks up the per-path switches that change a reply. FromJson checks one
 * switch and ToJson writes it back; Load runs FromJson over a whole object and merges the result
 * into the map that Set, Clear and Find also use. That map is touched only under the mutex, and
 * Find hands out a copy, so a caller can keep its switch while another thread changes the map.
 */
#include "tools/server/route_switches.h"

namespace qvtools {

std::optional<RouteSwitch> RouteSwitch::FromJson(const nlohmann::json& j, std::string* error) {
  if (!j.is_object()) {
    *error = "a switch must be a JSON object";
    return std::nullopt;
  }
  RouteSwitch s;
  try {
    // value() falls back to the default only when the member is absent; a wrong type, null
    // included, throws and is reported below. Unknown members are ignored.
    s.delayMs = j.value("delay_ms", 0);
    s.status = j.value("status", 0);
    if (j.contains("body")) s.body = j.at("body").get<std::string>();
    s.notJson = j.value("not_json", false);
    s.close = j.value("close", false);
    s.endless = j.value("endless", false);
    s.chunkDelayMs = j.value("chunk_delay_ms", 0);
    s.contentLength = j.value("content_length", int64_t{-1});
    if (j.contains("listed_size")) s.listedSize = j.at("listed_size").get<int64_t>();
    s.deepJson = j.value("deep_json", 0);
  } catch (const nlohmann::json::exception& e) {
    *error = std::string("a switch member has the wrong type: ") + e.what();
    return std::nullopt;
  }
  // Status 0 passes because it means the normal status; otherwise 99 and 600 are the nearest
  // refused values.
  if (s.delayMs < 0 || (s.status != 0 && (s.status < 100 || s.status > 599)) || s.deepJson < 0 || s.chunkDelayMs < 0 ||
      s.deepJson > 10000000) {
    *error = "delay_ms must be 0 or more, status 100..599 and deep_json 0..10000000";
    return std::nullopt;
  }
  return s;
}

nlohmann::json RouteSwitch::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  // Members at their defaults are left out, and FromJson fills the same defaults back in.
  if (delayMs) j["delay_ms"] = delayMs;
  if (status) j["status"] = status;
  if (body) j["body"] = *body;
  if (notJson) j["not_json"] = true;
  if (close) j["close"] = true;
  if (endless) j["endless"] = true;
  if (chunkDelayMs) j["chunk_delay_ms"] = chunkDelayMs;
  // 0 is a real length to announce, so the test is for the negative default rather than for zero.
  if (contentLength >= 0) j["content_length"] = contentLength;
  if (listedSize) j["listed_size"] = *listedSize;
  if (deepJson) j["deep_json"] = deepJson;
  return j;
}

void RouteSwitches::Set(const std::string& path, RouteSwitch s) {
  std::lock_guard lock(mutex_);
  switches_[path] = std::move(s);
}

void RouteSwitches::Clear() {
  std::lock_guard lock(mutex_);
  switches_.clear();
}

bool RouteSwitches::Load(const nlohmann::json& j, std::string* error) {
  if (!j.is_object()) {
    *error = "switches must be a JSON object of path to switch";
    return false;
  }
  // Everything is parsed before the map is touched, so one malformed entry leaves the current
  // switches as they were.
  std::map<std::string, RouteSwitch> parsed;
  for (const auto& [path, value] : j.items()) {
    std::string why;
    auto s = RouteSwitch::FromJson(value, &why);
    if (!s) {
      *error = path + ": " + why;
      return false;
    }
    parsed[path] = *s;
  }
  std::lock_guard lock(mutex_);
  // Merges: a path already present gets the new switch whole, and paths not named here keep
  // theirs.
  for (auto& [path, s] : parsed) switches_[path] = std::move(s);
  return true;
}

std::optional<RouteSwitch> RouteSwitches::Find(const std::string& path) const {
  std::lock_guard lock(mutex_);
  if (auto it = switches_.find(path); it != switches_.end()) return it->second;
  std::optional<RouteSwitch> best;
  size_t bestLength = 0;
  for (const auto& [key, s] : switches_) {
    if (key.empty() || key.back() != '*') continue;
    std::string_view prefix(key.data(), key.size() - 1);
    if (path.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() >= bestLength)) {
      best = s;
      bestLength = prefix.size();
    }
  }
  return best;
}

}  // namespace qvtools
