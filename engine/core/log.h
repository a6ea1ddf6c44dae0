// Logging with levels. Every engine line starts with its part's tag ("CORE:",
// "RENDER:", "NET:"); game code logs its own texts as they stand (UTF-8, rich-text
// colour tags kept). Lines go to stderr and to every live LogCapture, so tests can
// assert what was said. Logging is safe from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
  LogLevel level = LogLevel::Info;
  std::string text;
};

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogAt(LogLevel level, std::string_view text);
// Warns once per key for the life of the process (missing assets, per-frame faults).
void LogWarningOnce(std::string_view key, std::string_view text);
// Lines below this level are not printed (they still reach captures). Default Info.
void SetLogPrintLevel(LogLevel level);

// While alive, records every line logged on any thread. Captures nest.
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);  // quiet: stop printing while the capture lives
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogRecord> Records() const;
  bool Contains(std::string_view part) const;
  int Count(std::string_view part) const;
  bool ContainsAt(LogLevel level, std::string_view part) const;
  void Clear();

 private:
  friend void LogAt(LogLevel, std::string_view);
  void Add(LogLevel level, std::string_view text);
  bool quiet_;
  mutable std::vector<LogRecord> records_;
};

}  // namespace engine
