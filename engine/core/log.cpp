/*
 * Sends each log line to all live captures and then, unless a capture is quiet or the level is too
 * low, to stderr. One mutex guards the whole shared state, including the records inside each
 * LogCapture, so lines from several threads do not mix. It is not recursive: code that holds it
 * must not log.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  std::set<std::string, std::less<>> onceKeys;
  LogLevel printLevel = LogLevel::Info;
};

LogState& State() {
  // Built on first use, so logging works even from the constructors of other static objects.
  static LogState state;
  return state;
}

}  // namespace

void LogAt(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  bool quiet = false;
  for (LogCapture* c : s.captures) {
    c->Add(level, text);
    // A single quiet capture stops printing for everyone, yet the loop goes on so that the other
    // captures still get the line.
    quiet = quiet || c->quiet_;
  }
  if (quiet || level < s.printLevel) return;
  const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
  // The length is passed because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void Log(std::string_view text) { LogAt(LogLevel::Info, text); }
void LogWarning(std::string_view text) { LogAt(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogAt(LogLevel::Error, text); }

void LogWarningOnce(std::string_view key, std::string_view text) {
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The block releases the mutex before LogWarning below, which locks it again and would
    // otherwise deadlock.
    if (!s.onceKeys.emplace(key).second) return;
  }
  LogWarning(text);
}

void SetLogPrintLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().printLevel = level;
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  // Unregistering under the lock keeps a LogAt on another thread from writing to a capture being
  // destroyed.
  std::lock_guard lock(State().mutex);
  auto& v = State().captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Takes no lock itself: LogAt calls it with the mutex already held.
void LogCapture::Add(LogLevel level, std::string_view text) { records_.push_back({level, std::string(text)}); }

std::vector<LogRecord> LogCapture::Records() const {
  std::lock_guard lock(State().mutex);
  return records_;
}

bool LogCapture::Contains(std::string_view part) const { return Count(part) > 0; }

// Counts matching records, not occurrences: a line that holds the text twice counts once.
int LogCapture::Count(std::string_view part) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [&](const LogRecord& r) { return r.text.find(part) != std::string::npos; }));
}

bool LogCapture::ContainsAt(LogLevel level, std::string_view part) const {
  std::lock_guard lock(State().mutex);
  return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
    return r.level == level && r.text.find(part) != std::string::npos;
  });
}

void LogCapture::Clear() {
  std::lock_guard lock(State().mutex);
  records_.clear();
}

}  // namespace engine
