/*
 * A start request launches one worker that sleeps on a condition variable until its delay runs out
 * or it is cancelled, then reports while holding the mutex. LogEvent counts events as dropped
 * until the worker has set the ready flag; after that each goes to the file and to memory.
 */
#include "engine/device/analytics.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/safe_join.h"

namespace engine {

const char* AnalyticsStatusName(AnalyticsStatus s) { return s == AnalyticsStatus::Available ? "Available" : "Unavailable"; }

// Cancelling first wakes a waiting worker, so the join need not sit out the rest of the delay. The
// join must finish before the members the worker uses are destroyed.
Analytics::~Analytics() {
  CancelPending();
  Join();
}

void Analytics::Join() {
  if (worker_.joinable()) worker_.join();
}

// The worker holds this mutex while its callback runs, so the call blocks until a running callback
// has returned.
void Analytics::CancelPending() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  wake_.notify_all();
}

void Analytics::WaitForStart() { Join(); }

void Analytics::CheckAndFixDependenciesAsync(std::function<void(AnalyticsStatus)> onResult) {
  if (worker_.joinable() && !finished_.load()) {
    LogWarning("DEVICE: analytics is already starting; the second start is ignored");
    return;
  }
  // Assigning to a std::thread that is still joinable terminates the program, so a finished worker
  // is joined before its replacement is made.
  Join();
  // Settings are read here, on the main thread; the worker only sees copies.
  const Settings& s = engine_.settings();
  const int delayMs = s.GetInt("analytics.start_delay_ms", 20, 0, 60000);
  const AnalyticsStatus status =
      s.GetString("analytics.status", "Available") == "Available" ? AnalyticsStatus::Available : AnalyticsStatus::Unavailable;
  {
    std::lock_guard lock(mutex_);
    // A cancellation left from an earlier start would end the new wait at once and suppress its
    // callback.
    cancelled_ = false;
  }
  // Cleared before the thread exists; otherwise a fast worker's true could be overwritten and
  // later starts would be ignored.
  finished_ = false;
  Log("DEVICE: analytics starting");
  worker_ = std::thread([this, delayMs, status, onResult = std::move(onResult)] {
    std::unique_lock lock(mutex_);
    // wait_for gives the predicate's value: false means the delay passed uncancelled, so the
    // result is reported.
    if (!wake_.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return cancelled_; })) {
      if (status == AnalyticsStatus::Available) ready_.store(true, std::memory_order_release);
      // Run under the lock, so CancelPending cannot return while the callback runs.
      if (onResult) onResult(status);
    }
    finished_ = true;
  });
}

std::string Analytics::filePath() const {
  std::string name = engine_.settings().GetString("analytics.file", "analytics_events.jsonl");
  if (std::optional<std::string> path = SafeJoin(engine_.persistentDataPath(), name); path && !name.empty()) return *path;
  LogWarningOnce("analytics:name", "DEVICE: analytics file name \"" + name + "\" refused; analytics_events.jsonl is used");
  return engine_.persistentDataPath() + "/analytics_events.jsonl";
}

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  if (!ready()) {
    ++dropped_;
    return;
  }
  AnalyticsEvent e{name, std::move(parameters), engine_.clock().UnixMillis()};
  nlohmann::ordered_json line;
  line["time"] = e.unixMs;
  line["name"] = e.name;
  // Set up front so that an event without parameters still writes "parameters":{}.
  line["parameters"] = nlohmann::ordered_json::object();
  // A repeated parameter name keeps its last value in the file, while the recorder keeps both
  // entries.
  for (const AnalyticsParameter& p : e.parameters) line["parameters"][p.name] = p.value;
  // Opened for each event in append mode and closed on return, so earlier lines stay and nothing
  // waits in a stream buffer between events.
  std::ofstream out(filePath(), std::ios::app);
  if (out)
    out << line.dump() << "\n";
  else
    LogWarningOnce("analytics:file", "DEVICE: analytics cannot write " + filePath() + "; events are kept in memory only");
  events_.push_back(std::move(e));
}

}  // namespace engine
