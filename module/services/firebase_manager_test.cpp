/*
 * Follows the facade through the states of the analytics service: not ready, ready, failed,
 * cancelled, and turning ready in the middle of sending. The fixtures differ only in the settings
 * given to the engine, mainly the delay before the service answers, which decides whether a test
 * acts before or after that answer. Results are read from the service's list of events and from
 * the captured log.
 */
#include "module/services/firebase_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/device/analytics.h"
#include "module/services/services_test_support.h"

namespace {

using engine::Analytics;
using engine::AnalyticsParameter;

// The names in the order in which the service recorded them; parameters are checked separately
// where they matter.
std::vector<std::string> EventNames() {
  std::vector<std::string> out;
  for (const auto& e : engine::Engine::Current()->Get<Analytics>().events()) out.push_back(e.name);
  return out;
}

// Counts lines that equal the text exactly, so a longer line that contains it does not count. Each
// comparison adds 0 or 1.
int LinesWith(engine::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const engine::LogRecord& r : log.Records()) n += r.text == text;
  return n;
}

class Services_Analytics : public ::testing::Test {
 protected:
  // Derived fixtures pass their own settings. The default delay of 20 ms keeps the service unready
  // for the calls made straight after Init.
  explicit Services_Analytics(std::vector<std::string> settings = {"analytics.start_delay_ms=20"})
      : h(services_testing::Config(std::move(settings))) {}
  FirebaseManager& fm() { return *FirebaseManager::Instance(); }
  Analytics& service() { return h.engine().Get<Analytics>(); }
  // After this the worker has reported, but a failed status is not in the log until a frame runs
  // Update.
  void StartAndWait() {
    fm().Init();
    service().WaitForStart();
  }
  engine::Harness h;
};

TEST_F(Services_Analytics, EventsAreDroppedBeforeReadyAndSentWithTheirNamesAfter) {
  fm().Init();
  fm().ContentsClick("Hair");
  fm().ContentsPlaytimeStart("Spa");  // silent too: no start is kept
  fm().LogEvent("coin_gain_Spa");
  // Nothing is queued for later either: the list checked after the start holds only the later
  // calls.
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(h.log().Contains("contents_click_Hair"));
  EXPECT_FALSE(h.log().Contains("start contents_playtime_Spa"));

  service().WaitForStart();
  EXPECT_TRUE(fm().available());
  // Called while available, so it is the empty content name that stops it, not the readiness
  // check.
  fm().ContentsPlaytimeEnd();  // the early start was dropped: nothing to end
  fm().ContentsClick("Hair");
  fm().SessionStart("Princess_Select");
  fm().GameEntry("home_start");
  fm().LogEvent("coin_gain_Spa");
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"contents_click_Hair", "session_start_Princess_Select",
                                                    "game_entry_home_start", "coin_gain_Spa"}));
  // Named events go out with the default empty parameter list; only the play time carries values.
  for (const auto& e : service().events()) EXPECT_TRUE(e.parameters.empty()) << e.name;
  EXPECT_EQ(LinesWith(h.log(), "contents_click_Hair"), 1);
  EXPECT_EQ(LinesWith(h.log(), "game_entry_home_start"), 1);
  EXPECT_EQ(FirebaseManager::Instance()->gameObject()->name(), "FirebaseManager");
}

TEST_F(Services_Analytics, PlayTimeFromStartToEachEnd) {
  StartAndWait();
  engine::SteppedClock& clock = *h.engine().steppedClock();
  // The clock is set in milliseconds, so this is second 1000.
  clock.SetUnixMillis(1000 * 1000);
  fm().ContentsPlaytimeStart("Spa");
  EXPECT_TRUE(EventNames().empty()) << "a start sends nothing";
  // 1125999 ms counts as second 1125, so the expected play time is 125 and the 999 ms are dropped,
  // not rounded up.
  clock.SetUnixMillis(1125 * 1000 + 999);  // whole seconds
  fm().ContentsPlaytimeEnd();
  const std::vector<AnalyticsParameter> p125 = {{"play_time", 125}, {Analytics::kParameterValue, 125}};
  ASSERT_EQ(EventNames(), (std::vector<std::string>{"contents_playtime_all", "contents_playtime_Spa"}));
  EXPECT_EQ(service().events()[0].parameters, p125);
  // Both events must carry the same values, since one list is used for the two sends.
  EXPECT_EQ(service().events()[1].parameters, p125);
  EXPECT_EQ(LinesWith(h.log(), "start contents_playtime_Spa"), 1);
  EXPECT_EQ(LinesWith(h.log(), "end contents_playtime_Spa"), 1);
  EXPECT_EQ(LinesWith(h.log(), "    playTime = 125"), 1);
  EXPECT_FALSE(h.log().Contains("contents_playtime_all")) << "the play time logs only its three lines";

  // A second end without a new start: the same name, the time since the same start.
  clock.SetUnixMillis(1130 * 1000);
  fm().ContentsPlaytimeEnd();
  ASSERT_EQ(service().events().size(), 4u);
  EXPECT_EQ(service().events()[3].name, "contents_playtime_Spa");
  // 1130 - 1000 = 130: the time since the start, not the 5 seconds since the first end. Events 2
  // and 3 belong to this second end.
  EXPECT_EQ(service().events()[3].parameters[0], (AnalyticsParameter{"play_time", 130}));
}

TEST_F(Services_Analytics, AnEndWithoutAnyStartSendsNothing) {
  StartAndWait();
  fm().ContentsPlaytimeEnd();
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(h.log().Contains("contents_playtime"));
}

// The same fixture with a service whose start fails after 5 ms.
class Services_AnalyticsFailed : public Services_Analytics {
 protected:
  Services_AnalyticsFailed() : Services_Analytics({"analytics.status=Missing", "analytics.start_delay_ms=5"}) {}
};

TEST_F(Services_AnalyticsFailed, AFailedStartLogsOnceOnTheMainThreadAndStaysSilent) {
  StartAndWait();
  // The failure is logged from Update, so frames must run; five of them show that the line is not
  // repeated.
  h.Step(5);
  fm().Init();  // no second start
  h.Step(5);
  // Counted after both Init calls, so a second start would show up as a second line.
  EXPECT_EQ(LinesWith(h.log(), "Could not resolve all Firebase dependencies: Unavailable"), 1);
  EXPECT_FALSE(fm().available());
  fm().ContentsClick("Hair");
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(h.log().Contains("contents_click_Hair"));
}

class Services_AnalyticsSlow : public Services_Analytics {
 protected:
  // Ten seconds is far longer than the test takes, so the report is still pending when the manager
  // is destroyed.
  Services_AnalyticsSlow() : Services_Analytics({"analytics.start_delay_ms=10000"}) {}
};

TEST_F(Services_AnalyticsSlow, DestroyingTheManagerCancelsThePendingReport) {
  fm().Init();
  // Immediate destruction runs OnDestroy, and with it the cancel, before the next line waits.
  engine::DestroyImmediate(fm().gameObject());
  service().WaitForStart();  // returns at once: the report was cancelled
  // A service that is not ready shows that the start was cut short and not merely waited for.
  EXPECT_FALSE(service().ready());
  EXPECT_FALSE(FirebaseManager::Exist());
}

class Services_AnalyticsRace : public Services_Analytics {
 protected:
  // A short delay lets the answer fall inside the sending loop instead of after it.
  Services_AnalyticsRace() : Services_Analytics({"analytics.start_delay_ms=2"}) {}
};

// The readiness report lands on the worker while the main thread keeps sending;
// events before the flag is seen are dropped, none is half sent (run it under
// ThreadSanitizer to check the handle and the flag).
TEST_F(Services_AnalyticsRace, ReadinessFromTheWorkerWhileTheMainThreadSends) {
  fm().Init();
  int tries = 0;
  // The limit on tries turns a report that never comes into a failed assertion below instead of an
  // endless loop.
  while (!fm().available() && tries < 5'000'000) {
    fm().ContentsClick("Race");
    ++tries;
  }
  ASSERT_TRUE(fm().available());
  // The loop may end without a single accepted send; this call comes after the flag was seen, so
  // at least one event exists.
  fm().ContentsClick("Race");
  service().WaitForStart();
  ASSERT_FALSE(service().events().empty());
  for (const auto& e : service().events()) EXPECT_EQ(e.name, "contents_click_Race");
  // The service was ready before the facade saw its flag, so nothing that passed
  // the facade was lost.
  EXPECT_EQ(service().dropped(), 0);
}

}  // namespace
