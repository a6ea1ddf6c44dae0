// FirebaseManager: the analytics facade of the game.
//
// Init asks the engine's analytics service to check and fix its dependencies;
// the answer comes on the service's worker thread, where the handler only keeps
// the service handle (`_app`) and then sets `_available` (release store), or
// notes the failed status. Everything else runs on the main thread: a failure is
// logged once, from Update ("Could not resolve all Firebase dependencies: {0}").
// Until `_available` reads true (acquire) every operation does nothing, without
// a log; once true it stays true.
//
// Events: "contents_click_" + name, "session_start_" + name, "game_entry_" +
// name, a name as given (LogEvent), and the play time of a content: Start keeps
// the name and the Unix second; End sends "contents_playtime_all" and then
// "contents_playtime_" + name, each with "play_time" and the service's "value"
// parameter set to the seconds since Start. The name is kept, so a second End
// reports the time since the same Start. The named events write their name to
// the debug log; the play time logs "start contents_playtime_" + name, then
// "end contents_playtime_" + name and "    playTime = {0}".
//
// A persistent singleton (object "FirebaseManager"). OnDestroy cancels a report
// still under way, so the handler never runs after the manager is gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/analytics.h"
#include "module/core/singleton.h"

class FirebaseManager : public Pavix::Module::Core::PersistentSingleton<FirebaseManager> {
 public:
  static constexpr const char* kDependencyError = "Could not resolve all Firebase dependencies: ";

  void Init();
  void ContentsClick(const std::string& contentName);
  void ContentsPlaytimeStart(const std::string& contentName);
  void ContentsPlaytimeEnd();
  void SessionStart(const std::string& contentName);
  void GameEntry(const std::string& name);
  void LogEvent(const std::string& name);

  bool available() const { return _available.load(std::memory_order_acquire); }

  void Update() override;
  void OnDestroy() override;

 private:
  // Sends an event; callers have checked that the service is available.
  void Send(const std::string& name, std::vector<engine::AnalyticsParameter> parameters = {});
  // Writes the event name to the debug log and sends it, while available.
  void LogAndSend(const std::string& name);

  std::string _contentName;
  int64_t _startTime = 0;
  engine::Analytics* _app = nullptr;  // written before _available is set, read after it is seen
  std::atomic<bool> _available{false};
  // The status of a failed start, for the main thread to log (-1: nothing to log).
  std::atomic<int> _failedStatus{-1};
  bool _starting = false;
};
