// Engine time. Everything that reads time reads this: frame time, the stopwatch,
// the audio clock, Unix time and the calendar date. The player feeds it from the
// OS clock; tests and headless runs step it.
#pragma once

#include <cstdint>

namespace engine {

// Source of wall-clock facts. The stepped clock advances only when told.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t UnixMillis() const = 0;   // now, in Unix milliseconds
  virtual int UtcOffsetMinutes() const = 0;  // local time zone
  virtual double MonotonicSeconds() const = 0;
};

class SteppedClock : public Clock {
 public:
  explicit SteppedClock(int64_t startUnixMs = 1798761600000LL /* 2027-01-01 UTC */, int utcOffsetMinutes = 0)
      : unixMs_(static_cast<double>(startUnixMs)), offset_(utcOffsetMinutes) {}
  int64_t UnixMillis() const override { return static_cast<int64_t>(unixMs_); }
  int UtcOffsetMinutes() const override { return offset_; }
  double MonotonicSeconds() const override { return mono_; }
  void Advance(double seconds) { mono_ += seconds; unixMs_ += seconds * 1000.0; }
  void SetUnixMillis(int64_t ms) { unixMs_ = static_cast<double>(ms); }
  void SetUtcOffsetMinutes(int m) { offset_ = m; }

 private:
  double unixMs_;
  double mono_ = 0.0;
  int offset_;
};

class SystemClock : public Clock {
 public:
  SystemClock();
  int64_t UnixMillis() const override;
  int UtcOffsetMinutes() const override;
  double MonotonicSeconds() const override;

 private:
  double start_;
};

struct TimeState {
  float deltaTime = 0.0f;           // scaled, this frame
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;                // scaled, since start
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  long long frameCount = 0;
  float maximumDeltaTime = 1.0f / 3.0f;
};

// Static facade over the current engine, as game code expects.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
double timeAsDouble();
float timeScale();
void SetTimeScale(float s);
long long frameCount();
float realtimeSinceStartup();
int64_t UnixMillis();
int64_t UnixSeconds();
// The local calendar date as the number yyMMdd (261227 for 2026-12-27).
int LocalDateNumber();
// Local calendar fields.
struct Date { int year, month, day, hour, minute, second, dayOfWeek; };
Date LocalDate();
// The local calendar fields of a given Unix time in milliseconds (the clock's zone).
Date LocalDateAt(int64_t unixMs);
}  // namespace Time

// Counts elapsed engine-clock milliseconds. Not running until Start().
class Stopwatch {
 public:
  void Start();
  void Stop();
  void Reset();
  void Restart() { Reset(); Start(); }
  bool IsRunning() const { return running_; }
  long long ElapsedMilliseconds() const;  // whole milliseconds, truncated
  double ElapsedSeconds() const;

 private:
  bool running_ = false;
  double startedAt_ = 0.0;
  double accumulated_ = 0.0;
};

}  // namespace engine
