/*
 * Checks the ad policy at three levels: whole interstitial calls, banner calls, and the due rule
 * alone on plain numbers. The first two feed an init reply to a harness and then count the calls
 * that reached the plugin; the interstitial table also follows the callback counter and the stored
 * close time while the clock is advanced by hand. The due rule needs no harness, because it works
 * only on its arguments.
 */
#include "module/services/admob_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/storage/player_prefs.h"
#include "module/services/services_test_support.h"

namespace {

using engine::PlayerPrefs;
using services_testing::CountOf;
using services_testing::PluginCalls;
using services_testing::StandInHarness;

// Milliseconds; it must equal the admob_interval written in WithAdmob, or the two boundary rows no
// longer sit on the edge.
constexpr int64_t kInterval = 60000;

// The argument is spliced in as raw JSON, so it must be a complete object.
std::string InitBody(const std::string& init) {
  return R"({"success":"true","data":{"time":1798761600000,"init":)" + init + "}}";
}
// Both switches are given as numbers because the controller compares them with 1.
std::string WithAdmob(int banner, int interstitial) {
  return InitBody(R"({"admob_interval":60000,"use_admob":{"banner":)" + std::to_string(banner) +
                  R"(,"interstitial":)" + std::to_string(interstitial) + "}}");
}

// How the stored close time of the last interstitial reads before the call.
enum class Stored { Nothing, MsAgo, Text };

// One table row. The msAgo field counts only with Stored::MsAgo and text only with Stored::Text;
// the other kinds ignore them.
struct AdCase {
  const char* name;
  std::optional<std::string> reply;  // none: no init request at all
  Stored stored;
  int64_t msAgo = 0;
  const char* text = "";
  bool adShown;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of the
// raw bytes.
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

class Services_AdPolicy : public ::testing::TestWithParam<AdCase> {};

// One call of ShowInterstitialAds per row on the stepped clock: whether the plugin
// is asked for an ad, when `onEnded` runs (once, in every row) and what is stored.
TEST_P(Services_AdPolicy, InterstitialOnlyWhenAllowedAndDue) {
  const AdCase& c = GetParam();
  // The ad is set to last one second; the advances below are chosen around that length.
  StandInHarness h({"plugin.interstitial_seconds=1"});
  ASSERT_TRUE(h.server().ok()) << h.server().error();
  if (c.reply) {
    ASSERT_TRUE(h.InitWith(*c.reply));
  }

  // The clock moves only when advanced, so this reading still holds inside the call and a row of
  // 59999 ms is exact, not off by the run time of the test.
  const int64_t now = h.engine().clock().UnixMillis();
  std::string before;
  if (c.stored == Stored::MsAgo) before = std::to_string(now - c.msAgo);
  if (c.stored == Stored::Text) before = c.text;
  // For Nothing the key stays unset and `before` stays empty, which is also what the later reads
  // are compared with.
  if (c.stored != Stored::Nothing) PlayerPrefs::SetString(AdmobController::LAST_INTERSTITIAL_TIME, before);

  int ended = 0;
  // The counter is captured by reference and is raised during later Advance calls, not only inside
  // this one.
  AdmobController::ShowInterstitialAds([&] { ++ended; });
  const int asked = CountOf(PluginCalls(), "AdmobManager.showInterstitial(");
  EXPECT_EQ(asked, c.adShown ? 1 : 0);
  if (!c.adShown) {
    EXPECT_EQ(ended, 1) << "no ad: onEnded at once";
    // Two seconds is longer than an ad would last, so a late second callback would show here.
    h.harness().Advance(2.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(PlayerPrefs::GetString(AdmobController::LAST_INTERSTITIAL_TIME), before) << "nothing stored";
    return;
  }
  EXPECT_EQ(ended, 0) << "onEnded waits for the close";
  h.harness().Advance(0.5f);  // the ad is open
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(PlayerPrefs::GetString(AdmobController::LAST_INTERSTITIAL_TIME), before) << "stored only at the close";
  // 0.5 + 1.0 = 1.5 seconds have now passed, beyond the one-second ad.
  h.harness().Advance(1.0f);
  EXPECT_EQ(ended, 1);
  const std::string after = PlayerPrefs::GetString(AdmobController::LAST_INTERSTITIAL_TIME);
  std::optional<int64_t> closed = AdmobController::ParseStoredTime(after);
  ASSERT_TRUE(closed) << "a decimal string: " << after;
  // A time taken when the ad was requested would equal `now` and fail this; the upper bound below
  // is the present clock reading.
  EXPECT_GE(*closed, now + 1000);  // the close, not the start
  EXPECT_LE(*closed, h.engine().clock().UnixMillis());
  h.harness().Advance(2.0f);
  EXPECT_EQ(ended, 1) << "once";
  EXPECT_EQ(CountOf(PluginCalls(), "AdmobManager.showInterstitial("), 1);
}

// The first five rows fail at the switch, each with a different part of the reply absent or off.
// The two Closed rows differ by one millisecond around the interval, and the last two pass because
// no usable time is stored.
INSTANTIATE_TEST_SUITE_P(
    Table, Services_AdPolicy,
    ::testing::Values(AdCase{"SwitchOff", WithAdmob(1, 0), Stored::Nothing, 0, "", false},
                      AdCase{"NoReply", std::nullopt, Stored::Nothing, 0, "", false},
                      AdCase{"ReplyWithoutData", R"({"success":"true"})", Stored::Nothing, 0, "", false},
                      AdCase{"DataWithoutInit", R"({"success":"true","data":{"time":5}})", Stored::Nothing, 0, "", false},
                      AdCase{"InitWithoutUseAdmob", InitBody(R"({"admob_interval":0})"), Stored::Nothing, 0, "", false},
                      AdCase{"Closed59999MsAgo", WithAdmob(1, 1), Stored::MsAgo, kInterval - 1, "", false},
                      AdCase{"Closed60000MsAgo", WithAdmob(1, 1), Stored::MsAgo, kInterval, "", true},
                      AdCase{"NothingStored", WithAdmob(1, 1), Stored::Nothing, 0, "", true},
                      AdCase{"StoredTextNotANumber", WithAdmob(1, 1), Stored::Text, 0, "abc", true}),
    [](const ::testing::TestParamInfo<AdCase>& i) { return std::string(i.param.name); });

TEST(Services_AdPolicyBanner, BannerFollowsItsSwitchAndSwitchZeroMakesNoBridgeCall) {
  for (int banner : {0, 1}) {
    SCOPED_TRACE(banner);
    // A new harness for each switch value, so the call list of one round is not counted in the
    // other.
    StandInHarness h;
    ASSERT_TRUE(h.InitWith(WithAdmob(banner, 1)));
    EXPECT_EQ(AdmobController::UseAdmobBanner(), banner == 1);
    // The interstitial switch is 1 in both rounds, which shows that the banner switch does not
    // affect it.
    EXPECT_TRUE(AdmobController::UseAdmobInterstitial());
    AdmobController::ShowBannerAds();
    AdmobController::HideBannerAds();
    const auto calls = PluginCalls();
    if (banner == 0) {
      EXPECT_TRUE(calls.empty()) << "not even the bridge is made: " << calls.size();
    } else {
      EXPECT_EQ(CountOf(calls, "AdmobManager.showBannerView()"), 1);
      EXPECT_EQ(CountOf(calls, "AdmobManager.hideBannerView()"), 1);
    }
  }
}

TEST(Services_AdPolicyTime, StoredTimesReadAsDecimalIntegersOnly) {
  struct Case { const char* stored; int64_t now; bool due; };
  // The clock values are picked so that a lenient parser would fail. Reading "12abc" as 12 at time
  // 0 gives -12, not due; skipping the space in " 1000" at 60999 gives 59999, also not due. Both
  // rows expect due, so the text must have been rejected as a whole.
  const Case cases[] = {
      {"", 0, true},                         // nothing stored
      {"1000", 60999, false},                // 59,999 ms
      {"1000", 61000, true},                 // 60,000 ms: equal is due
      {"abc", 0, true},                      // not a number: as nothing stored
      {"12abc", 0, true},  {" 1000", 60999, true}, {"+1000", 60999, true}, {"1e3", 0, true},
      {"99999999999999999999", 0, true},     // out of range
      {"-9223372036854775807", 9223372036854775807, true},  // the difference overflows
      {"5000", 1000, false},                 // closed "in the future" (clock set back): not yet
  };
  for (const Case& c : cases) EXPECT_EQ(AdmobController::IsInterstitialDue(c.stored, c.now, kInterval), c.due) << c.stored;
}

}  // namespace
