// Analytics: the desktop stand-in of the phone's analytics service.
//
// CheckAndFixDependenciesAsync starts the service on a worker thread. After
// "analytics.start_delay_ms" (20) the worker reports "analytics.status"
// ("Available" or anything else for unavailable): on success it first sets the
// ready flag (atomic), then calls the caller's callback, on the worker thread.
// Until the flag is set every event is dropped (counted, not logged).
// Events (a name and int parameters) are written as JSON lines to
// "analytics.file" ("analytics_events.jsonl") in the persistent folder and kept in
// a recorder for tests.
//
// Threads: LogEvent and the recorder are main thread only; ready() is safe from
// any thread. The callback runs off the main thread, so it may only set flags.
// Its owner must call CancelPending() before it goes away (from its OnDestroy):
// once CancelPending returns, a callback that has not run never will (the callback
// must not call CancelPending itself). A second start while one is under way is
// ignored with a log line. The service cancels and joins the worker when destroyed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Engine;

enum class AnalyticsStatus { Available, Unavailable };
const char* AnalyticsStatusName(AnalyticsStatus s);

struct AnalyticsParameter {
  std::string name;
  int64_t value = 0;
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  int64_t unixMs = 0;
};

class Analytics {
 public:
  static constexpr const char* kParameterValue = "value";  // the service's standard value parameter

  explicit Analytics(Engine& engine) : engine_(engine) {}
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  void CheckAndFixDependenciesAsync(std::function<void(AnalyticsStatus)> onResult);
  void CancelPending();
  // Blocks until the worker has reported (tests; never from a frame).
  void WaitForStart();
  bool ready() const { return ready_.load(std::memory_order_acquire); }

  void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  int dropped() const { return dropped_; }
  std::string filePath() const;

 private:
  void Join();
  Engine& engine_;
  std::thread worker_;
  std::mutex mutex_;  // guards cancelled_ and the callback's run
  std::condition_variable wake_;
  bool cancelled_ = false;
  std::atomic<bool> ready_{false};
  std::atomic<bool> finished_{true};  // no worker under way
  std::vector<AnalyticsEvent> events_;
  int dropped_ = 0;
};

}  // namespace engine
