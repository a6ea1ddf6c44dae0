/*
 * Reads the operating system's clocks, turns Unix milliseconds into local calendar fields, and
 * serves frame time and stopwatch time to game code. The functions in Time look up
 * Engine::Current() on each call, so an engine must be current before they are used. Dates flow
 * from LocalDateNumber through LocalDate and LocalDateAt to CivilFromDays. Stopwatch reads the
 * engine's clock, not the system's, so a stepped clock drives it too.
 */
#include "engine/core/time.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/engine.h"

namespace engine {
namespace {

double SteadyNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  // Counts days from a March 1 start, which puts the leap day at the end of the year. Day 0 traces
  // as era 4, doe 135080, yoe 369, doy 306, mp 10, giving 1970-01-01.
  z += 719468;
  // Integer division truncates toward zero; the adjustment makes it round down for negative z, so
  // doe stays within 0 to 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a March-based year, so they belong to the next civil year.
  y = static_cast<int>(yy + (m <= 2));
}

}  // namespace

SystemClock::SystemClock() : start_(SteadyNow()) {}

int64_t SystemClock::UnixMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetMinutes() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

double SystemClock::MonotonicSeconds() const { return SteadyNow() - start_; }

namespace Time {
namespace {
TimeState& T() { return Engine::Current()->time(); }
}  // namespace
float deltaTime() { return T().deltaTime; }
float unscaledDeltaTime() { return T().unscaledDeltaTime; }
float time() { return static_cast<float>(T().time); }
float unscaledTime() { return static_cast<float>(T().unscaledTime); }
double timeAsDouble() { return T().time; }
float timeScale() { return T().timeScale; }
void SetTimeScale(float s) { T().timeScale = s < 0.0f ? 0.0f : s; }
long long frameCount() { return T().frameCount; }
float realtimeSinceStartup() { return static_cast<float>(Engine::Current()->clock().MonotonicSeconds()); }
int64_t UnixMillis() { return Engine::Current()->clock().UnixMillis(); }
int64_t UnixSeconds() { return UnixMillis() / 1000; }

Date LocalDate() { return LocalDateAt(Engine::Current()->clock().UnixMillis()); }

Date LocalDateAt(int64_t unixMs) {
  const Clock& c = Engine::Current()->clock();
  int64_t localMs = unixMs + static_cast<int64_t>(c.UtcOffsetMinutes()) * 60000;
  // Rounds down before 1970 as well: -1 ms becomes second -1, not 0. The day division below does
  // the same, which keeps rem within 0 to 86399.
  int64_t secs = localMs >= 0 ? localMs / 1000 : (localMs - 999) / 1000;
  int64_t days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
  int64_t rem = secs - days * 86400;
  Date d{};
  CivilFromDays(days, d.year, d.month, d.day);
  d.hour = static_cast<int>(rem / 3600);
  d.minute = static_cast<int>(rem / 60 % 60);
  d.second = static_cast<int>(rem % 60);
  d.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 0 = Sunday; 1970-01-01 was a Thursday
  return d;
}

int LocalDateNumber() {
  Date d = LocalDate();
  // The number has no leading zero: 2005-03-09 gives 50309.
  return (d.year % 100) * 10000 + d.month * 100 + d.day;
}
}  // namespace Time

void Stopwatch::Start() {
  // A second Start must not move startedAt_, or the time since the first would be lost.
  if (running_) return;
  running_ = true;
  startedAt_ = Engine::Current()->clock().MonotonicSeconds();
}

void Stopwatch::Stop() {
  if (!running_) return;
  accumulated_ += Engine::Current()->clock().MonotonicSeconds() - startedAt_;
  running_ = false;
}

// Leaves the watch stopped as well as zeroed; Restart calls Start afterwards for that reason.
void Stopwatch::Reset() {
  accumulated_ = 0.0;
  if (running_) startedAt_ = Engine::Current()->clock().MonotonicSeconds();
  running_ = false;
}

double Stopwatch::ElapsedSeconds() const {
  double e = accumulated_;
  if (running_) e += Engine::Current()->clock().MonotonicSeconds() - startedAt_;
  return e;
}

long long Stopwatch::ElapsedMilliseconds() const {
  // Whole milliseconds, truncated. The nanosecond of slack keeps a stepped clock's
  // exact values: sixty steps of 1/60 s sum to a hair under one second.
  return static_cast<long long>(std::floor(ElapsedSeconds() * 1000.0 + 1e-6));
}

}  // namespace engine
