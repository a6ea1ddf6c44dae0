/*
 * Gates every event on a start-up answer that arrives from another thread. Init asks for that
 * answer, the handler passes it on through two atomics, Update reports a failure, and the sending
 * methods check available first. Play time is the only operation with memory: the start stores a
 * name and a second that the end reads back.
 */
#include "module/services/firebase_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

void FirebaseManager::Init() {
  engine::Analytics* service = engine::Engine::Current()->TryGet<engine::Analytics>();
  if (!service) {
    engine::LogWarning("SERVICES: no analytics service in this engine; events stay off");
    return;
  }
  // The _starting flag is not cleared on failure, so a later Init does not try again.
  if (_starting || available()) return;  // one start per manager
  _starting = true;
  // Runs on the service's worker thread: it may only store the handle and flags.
  service->CheckAndFixDependenciesAsync([this, service](engine::AnalyticsStatus status) {
    if (status == engine::AnalyticsStatus::Available) {
      _app = service;
      // The release store follows the write of _app and pairs with the acquire load in available,
      // so a thread that sees true also sees the handle.
      _available.store(true, std::memory_order_release);
    } else {
      _failedStatus.store(static_cast<int>(status), std::memory_order_release);
    }
  });
}

void FirebaseManager::Update() {
  // The exchange takes the status and puts -1 back in one step, so later frames find nothing to
  // log.
  const int failed = _failedStatus.exchange(-1, std::memory_order_acq_rel);
  if (failed >= 0)
    engine::LogError(std::string(kDependencyError) +
                     engine::AnalyticsStatusName(static_cast<engine::AnalyticsStatus>(failed)));
}

void FirebaseManager::OnDestroy() {
  // The handler captured `this`, so the cancel comes before the base class clean-up. The engine or
  // its service may already be gone at shutdown, hence the null checks.
  if (_starting)
    if (engine::Engine* e = engine::Engine::Current())
      if (engine::Analytics* service = e->TryGet<engine::Analytics>()) service->CancelPending();
  PersistentSingleton<FirebaseManager>::OnDestroy();
}

void FirebaseManager::Send(const std::string& name, std::vector<engine::AnalyticsParameter> parameters) {
  _app->LogEvent(name, std::move(parameters));
}

void FirebaseManager::LogAndSend(const std::string& name) {
  // Checked before logging, so a dropped event leaves no line in the log.
  if (!available()) return;
  engine::Log(name);
  Send(name);
}

void FirebaseManager::ContentsClick(const std::string& contentName) { LogAndSend("contents_click_" + contentName); }

void FirebaseManager::SessionStart(const std::string& contentName) { LogAndSend("session_start_" + contentName); }

void FirebaseManager::GameEntry(const std::string& name) { LogAndSend("game_entry_" + name); }

void FirebaseManager::LogEvent(const std::string& name) { LogAndSend(name); }

void FirebaseManager::ContentsPlaytimeStart(const std::string& contentName) {
  if (!available()) return;
  _contentName = contentName;
  _startTime = engine::Time::UnixSeconds();
  engine::Log("start contents_playtime_" + contentName);
}

void FirebaseManager::ContentsPlaytimeEnd() {
  // An empty name means that no start was kept, for instance because it came before the service
  // was ready.
  if (!available() || _contentName.empty()) return;
  // Whole seconds: a start at 1000 and an end at 1125.999 give 1125 - 1000 = 125.
  const int64_t elapsed = engine::Time::UnixSeconds() - _startTime;
  engine::Log("end contents_playtime_" + _contentName);
  engine::Log("    playTime = " + std::to_string(elapsed));
  const std::vector<engine::AnalyticsParameter> parameters = {{"play_time", elapsed},
                                                               {engine::Analytics::kParameterValue, elapsed}};
  Send("contents_playtime_all", parameters);
  Send("contents_playtime_" + _contentName, parameters);
}
