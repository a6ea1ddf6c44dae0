/*
 * Tests the device services through a real engine: a fixture installs them, puts a recording
 * component where the plugin's messages are addressed, and steps frames of a fixed length so that
 * delays can be counted in frames. Plugin tests call Java methods by name and then compare return
 * values, the bridge's call record, the log and the received messages. Further tests cover
 * analytics start-up on a worker thread, address filtering, the facts read from settings, and
 * quitting. Replaced launchers keep address tests from starting a browser.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/device/analytics.h"
#include "engine/device/application.h"
#include "engine/device/desktop_plugin.h"
#include "engine/device/install.h"
#include "engine/device/java_bridge.h"
#include "engine/device/url_opener.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64.0f;
// The order matters: the injection test expects messages back in this order and patches index 3,
// "BannerHeight", by position.
const char* const kMessages[] = {"ShowConsentForm", "OnInitAdmob", "OnSuccessAddBanner", "BannerHeight",
                                 "OnFailedAddBanner", "OnAdBannerOpen", "OnAdBannerClicked", "OnAdBannerClosed",
                                 "OpenInterstitial", "ClosedInterstitial", "OnIntroVideoFinished"};

// Stands where the game's "AndroidManager" stands; records each message with the frame it came in.
struct Receiver : Component {
  std::vector<std::string> got;
  // A copy of `got` taken at each Update. If a message arrived after Update in its frame, this
  // copy would lack it and differ from `got`.
  std::vector<std::string> seenInUpdate;
  void Update() override { seenInUpdate = got; }
};

// The headless flag changes what the services do: it makes the intro video last zero seconds and
// turns address launching off by default.
EngineConfig Config(bool headless = true) {
  EngineConfig c;
  c.headless = headless;
  return c;
}

// Fixture with one engine, the device services and the recording receiver. Tests of other subjects
// reuse it through aliases, which only change the suite name, and a derived fixture passes false
// to get a non-headless engine.
class DeviceTest : public ::testing::Test {
 protected:
  explicit DeviceTest(bool headless = true) : engine(Config(headless)) {}
  void SetUp() override {
    // Has to come before the bridge is fetched below, since this call is what adds that service.
    InstallDevice(engine);
    auto b = engine.types().Add<Receiver>("Receiver");
    for (const char* m : kMessages) {
      // The closure keeps its own copy of the name, so one handler body can serve every message
      // and still record which one came. A message without text is recorded as its bare name, one
      // with text as "OnSuccessAddBanner:150".
      std::string name = m;
      b.Method(m, std::function<void(Receiver&, const std::string&)>([name](Receiver& r, const std::string& text) {
                 r.got.push_back(name + (text.empty() ? "" : ":" + text));
               }));
    }
    // The object's name must match DesktopPlugin::kReceiver, because the bridge addresses its
    // messages by object name.
    receiver = GameObject::Create("AndroidManager")->AddComponent<Receiver>();
    bridge = &engine.Get<JavaBridge>();
  }
  // At 64 frames a second a step is 1/64 s, which binary floating point holds exactly, so 32
  // frames add up to exactly 0.5 s with no rounding drift.
  void Frames(int n) { engine.RunFrames(n, 64.0f); }
  // Goes through the bridge as a static call, so each use also adds an entry to the call record.
  std::shared_ptr<JavaObject> Instance(const char* cls) { return JavaClass(cls).CallStatic("getInstance").AsObject(); }

  Engine engine;
  Receiver* receiver = nullptr;
  JavaBridge* bridge = nullptr;
};

using Device_Plugin = DeviceTest;

TEST_F(Device_Plugin, EveryPluginMethodIsReachableByNameAndRecorded) {
  auto activity = JavaClass(DesktopPlugin::kPlayerClass).GetStatic("currentActivity").AsObject();
  ASSERT_TRUE(activity);
  auto util = Instance(DesktopPlugin::kUtilClass);
  auto ad = Instance(DesktopPlugin::kAdmobClass);
  ASSERT_TRUE(util && ad);
  // Compares shared pointers, so this checks for the same object and not merely the same class.
  EXPECT_EQ(util, Instance(DesktopPlugin::kUtilClass));  // one singleton
  // Drops the getInstance calls made above, so that the record can be compared whole with the
  // table below.
  bridge->ClearCalls();
  // `result` is the return value in ToString form: "null" for methods that answer nothing, "1" for
  // the default version code.
  struct Case { std::shared_ptr<JavaObject> obj; const char* method; JavaArgs args; std::string result; };
  const std::string push = R"({"key":"k","title":"t","contents":"c","duration":60.0,"renewTime":30.0,"isTest":false})";
  const std::vector<Case> cases = {
      {util, "init", {activity}, "null"},
      {util, "moreApp", {"com.other.app"}, "null"},
      {util, "showAppPage", {"com.other.app"}, "null"},
      {util, "showAppPage", {}, "null"},
      {util, "showCompanyPage", {}, "null"},
      {util, "openWebView", {"https://example.com/privacy"}, "null"},
      {util, "openWebAppView", {"https://example.com/app"}, "null"},
      {util, "showYoutube", {"https://example.com/channel"}, "null"},
      {util, "setLocalPush", {push}, "null"},
      {util, "getVersion", {}, "1"},
      {util, "showIntroVideo", {}, "null"},
      {util, "getContury", {}, "US"},
      {util, "isWifiConnected", {}, "true"},
      {util, "openSetting", {}, "null"},
      {ad, "init", {activity, false}, "null"},
      {ad, "showBannerView", {}, "null"},
      {ad, "hideBannerView", {}, "null"},
      {ad, "addBanner", {"banner-id"}, "null"},
      {ad, "loadInterstitial", {"interstitial-id"}, "null"},
      {ad, "showInterstitial", {"interstitial-id"}, "null"},
      {ad, "gdprSetting", {}, "null"},
      {ad, "isGdprSettingRequired", {}, "false"},
  };
  LogCapture log;
  std::vector<JavaCall> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(c.obj->CallArgs(c.method, c.args).ToString(), c.result) << c.method;
    // Builds the entry the bridge should have recorded: arguments as text, and the static flag
    // false because these are instance calls.
    JavaCall call{c.obj->className(), c.method, {}, false};
    for (const JavaValue& a : c.args) call.args.push_back(a.ToString());
    expected.push_back(call);
  }
  EXPECT_EQ(bridge->calls(), expected);
  // A method name that is not registered logs at Error level, so a clean capture shows that the
  // table's names were all found.
  EXPECT_FALSE(log.ContainsAt(LogLevel::Error, "DEVICE:"));
  EXPECT_TRUE(log.Contains("DEVICE: plugin Util.setLocalPush(" + push + ")"));
  // An object argument is recorded as its class name in angle brackets, not by its contents.
  EXPECT_EQ(expected[0].args, std::vector<std::string>{"<android.app.Activity>"});
}

TEST_F(Device_Plugin, AnswersReachTheNamedObjectBetweenFrames) {
  auto ad = Instance(DesktopPlugin::kAdmobClass);
  ad->Call("showInterstitial", "id");
  ad->Call("addBanner", "id");
  EXPECT_TRUE(receiver->got.empty());  // never inside the call
  Frames(1);
  // Both messages had no delay, so they arrive in the order of the calls. The closing message was
  // queued before the banner's answer but is due a second later.
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"OpenInterstitial:desktop stand-in", "OnSuccessAddBanner:150"}));
  EXPECT_EQ(receiver->seenInUpdate, receiver->got);  // delivered before Update
  // This makes 63 frames since the show, or 63/64 s, which is still short of the one second the
  // closing message waits.
  Frames(62);
  EXPECT_EQ(receiver->got.size(), 2u);
  Frames(2);  // one second after the show
  EXPECT_EQ(receiver->got.back(), "ClosedInterstitial:desktop stand-in");

  // The plugin reads these settings when a call is made, so the calls below take the other
  // branches on the same engine.
  engine.settings().Set("plugin.banner_fails", true);
  engine.settings().Set("plugin.consent_form", true);
  engine.settings().Set("plugin.consent_seconds", 0.5);
  receiver->got.clear();
  ad->Call("addBanner", "id");
  ad->Call("init", JavaValue(), false);
  Frames(1);
  // OnInitAdmob is already queued at this point but waits for the half second of the consent form.
  EXPECT_EQ(receiver->got,
            (std::vector<std::string>{"OnFailedAddBanner:no fill (desktop stand-in)", "ShowConsentForm"}));
  // Half a second is 32 frames; with the single frame above, 33 have passed since init.
  Frames(32);
  EXPECT_EQ(receiver->got.back(), "OnInitAdmob");
}

TEST_F(Device_Plugin, InjectedMessagesAndSettingsDrivenAnswers) {
  auto& plugin = engine.Get<DesktopPlugin>();
  // Sent without delay and before any frame, the messages share one due time, so only their send
  // order can sort them.
  for (const char* m : kMessages) plugin.InjectMessage(m, std::string(m) == "BannerHeight" ? "120" : "");
  Frames(1);
  std::vector<std::string> expected(std::begin(kMessages), std::end(kMessages));
  expected[3] = "BannerHeight:120";
  EXPECT_EQ(receiver->got, expected);

  auto util = Instance(DesktopPlugin::kUtilClass);
  engine.settings().Set("app.version_code", 42);
  EXPECT_EQ(util->Call("getVersion").AsInt(), 42);
  engine.settings().Set("plugin.version_code", 7);
  // The plugin's setting takes over although app.version_code is still 42.
  EXPECT_EQ(util->Call("getVersion").AsInt(), 7);
  receiver->got.clear();
  util->Call("showIntroVideo");
  // With zero seconds the card's end equals the current time, and the comparison is strict, so it
  // already counts as over.
  EXPECT_FALSE(plugin.IntroVideoShowing());  // headless: no card, the end comes next frame
  Frames(1);
  EXPECT_EQ(receiver->got, std::vector<std::string>{"OnIntroVideoFinished"});
}

TEST_F(Device_Plugin, MissingClassesAndMethodsLogAndGiveNull) {
  LogCapture log;
  JavaClass missing("com.pavix.plugin.Nothing");
  EXPECT_FALSE(missing.exists());
  // The missing class gives a null value, not an exception, so game code can carry on after
  // checking it.
  EXPECT_TRUE(missing.CallStatic("getInstance").isNull());
  EXPECT_TRUE(log.Contains("DEVICE: Java class \"com.pavix.plugin.Nothing\" not found"));
  EXPECT_TRUE(Instance(DesktopPlugin::kUtilClass)->Call("fly", 1, 2.5f, true).isNull());
  EXPECT_TRUE(log.Contains("DEVICE: no Java method com.pavix.plugin.Util.fly"));
  // The call is recorded even though its method does not exist, because recording comes before the
  // lookup. The float 2.5 is kept as "2.5", without trailing zeros.
  EXPECT_EQ(bridge->calls().back(), (JavaCall{"com.pavix.plugin.Util", "fly", {"1", "2.5", "true"}, false}));
  JavaValue v("text");
  // Text is not parsed as a number: asking for an int gives the caller's default, here 5.
  EXPECT_EQ(v.AsInt(5), 5);
  EXPECT_EQ(v.AsString(), "text");
}

class Device_Window : public DeviceTest {
 protected:
  // Passing false makes the engine non-headless, so the intro video takes its length from the
  // setting.
  Device_Window() : DeviceTest(false) {}
};

TEST_F(Device_Window, TheIntroVideoShowsItsCardForTheSetLength) {
  engine.settings().Set("plugin.intro_video_seconds", 0.5);
  Instance(DesktopPlugin::kUtilClass)->Call("showIntroVideo");
  // 31 frames are 31/64 s, about 0.484, so the card is still up and its message still waits.
  Frames(31);
  EXPECT_TRUE(engine.Get<DesktopPlugin>().IntroVideoShowing());
  EXPECT_TRUE(receiver->got.empty());
  // Frame 32 lands exactly on 0.5 s, where the card ends and the message falls due, so both change
  // in the same frame.
  Frames(1);
  EXPECT_FALSE(engine.Get<DesktopPlugin>().IntroVideoShowing());
  EXPECT_EQ(receiver->got, std::vector<std::string>{"OnIntroVideoFinished"});
}

using Device_Analytics = DeviceTest;

TEST_F(Device_Analytics, ReadyOnlyAfterTheWorkersReport) {
  auto& a = engine.Get<Analytics>();
  // The delay holds the worker back so that the checks and the second early event below run before
  // the service is ready.
  engine.settings().Set("analytics.start_delay_ms", 30);
  // Atomic because the report is made on the worker's thread while this variable belongs to the
  // test's thread.
  std::atomic<bool> called{false};
  std::thread::id reporter;
  a.LogEvent("too_early");
  a.CheckAndFixDependenciesAsync([&](AnalyticsStatus s) {
    EXPECT_EQ(s, AnalyticsStatus::Available);
    EXPECT_TRUE(a.ready());  // the flag is set before the report
    reporter = std::this_thread::get_id();
    called = true;
  });
  EXPECT_FALSE(a.ready());
  a.LogEvent("still_early");
  a.WaitForStart();
  EXPECT_TRUE(called);
  EXPECT_NE(reporter, std::this_thread::get_id());
  // One event came before the start was asked for and one while it was under way; both are counted
  // as dropped.
  EXPECT_EQ(a.dropped(), 2);

  a.LogEvent("contents_playtime_Spa", {{"play_time", 125}, {Analytics::kParameterValue, 125}});
  // Only the event logged after readiness is kept; the two dropped ones are not queued and
  // replayed.
  ASSERT_EQ(a.events().size(), 1u);
  EXPECT_EQ(a.events()[0].parameters[1], (AnalyticsParameter{"value", 125}));
  std::ifstream in(a.filePath());
  std::string line;
  // The file holds one JSON object to a line, so the first line parses by itself. The parameter
  // list becomes an object keyed by parameter name.
  ASSERT_TRUE(std::getline(in, line));
  auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["name"], "contents_playtime_Spa");
  EXPECT_EQ(j["parameters"]["play_time"], 125);
  EXPECT_EQ(j["time"], engine.clock().UnixMillis());
}

TEST_F(Device_Analytics, AFileNameLeavingTheDataFolderFallsBackToTheDefault) {
  auto& a = engine.Get<Analytics>();
  const std::string data = engine.persistentDataPath();
  // A leading parent step, an absolute path, a parent step hidden behind a folder, and an empty
  // name all have to end at the default file.
  for (const char* name : {"../escape.jsonl", "/tmp/escape.jsonl", "a/../../escape.jsonl", ""}) {
    LogCapture log;
    engine.settings().Set("analytics.file", name);
    EXPECT_EQ(a.filePath(), data + "/analytics_events.jsonl") << name;
  }
  // A subfolder is accepted, since the path stays inside the data folder.
  engine.settings().Set("analytics.file", "logs/events.jsonl");
  EXPECT_EQ(a.filePath(), data + "/logs/events.jsonl");
}

TEST_F(Device_Analytics, AnUnavailableServiceNeverGetsReadyAndCancelStopsTheReport) {
  auto& a = engine.Get<Analytics>();
  engine.settings().Set("analytics.status", "Missing");
  // Starts as the opposite of the expected answer, so the check would also fail if the report did
  // not come.
  AnalyticsStatus got = AnalyticsStatus::Available;
  a.CheckAndFixDependenciesAsync([&](AnalyticsStatus s) { got = s; });
  a.WaitForStart();
  EXPECT_EQ(got, AnalyticsStatus::Unavailable);
  EXPECT_FALSE(a.ready());

  engine.settings().Set("analytics.status", "Available");
  // Ten seconds keep the first start pending, so the second request meets it still running and
  // gets the warning, and the cancel has something to interrupt.
  engine.settings().Set("analytics.start_delay_ms", 10000);
  bool called = false;
  a.CheckAndFixDependenciesAsync([&](AnalyticsStatus) { called = true; });
  LogCapture log;
  a.CheckAndFixDependenciesAsync([&](AnalyticsStatus) { called = true; });  // does not wait for the first
  EXPECT_TRUE(log.Contains("DEVICE: analytics is already starting"));
  a.CancelPending();  // returns at once: the worker wakes and leaves
  a.WaitForStart();
  // Both requests set the same flag, so this shows that neither the cancelled start nor the
  // refused second one reported.
  EXPECT_FALSE(called);
  EXPECT_FALSE(a.ready());
}

TEST(Device_UrlOpener, OnlyHttpAndHttpsWithAHostAreAccepted) {
  struct Case { const char* url; bool ok; };
  const Case cases[] = {
      {"https://example.com/privacy", true}, {"http://example.com", true}, {"HTTPS://Example.com/a?b=c", true},
      {"file:///etc/passwd", false},          {"javascript:alert(1)", false}, {"JavaScript://example.com", false},
      {"intent://scan/#Intent;end", false},   {"https://", false},            {"http:///path", false},
      {"https://exa mple.com", false},        {" https://example.com", false}, {"https://example.com\n", false},
      {"ftp://example.com", false},           {"", false},                    {"data:text/html,hi", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.ok) << c.url;
}

TEST(Device_UrlOpener, RecordsEveryAddressAndLaunchesWithAnArgumentVector) {
  UrlOpener opener(false);
  std::vector<std::vector<std::string>> launched;
  // Takes the place of the real launcher: it keeps the argument vector for comparison and reports
  // success without starting a process.
  opener.SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  LogCapture log;
  EXPECT_TRUE(opener.Open("https://example.com/a"));
  EXPECT_TRUE(launched.empty());  // launching off: recorded only
  EXPECT_FALSE(opener.Open("file:///tmp/x"));
  EXPECT_FALSE(opener.Open("javascript:alert(1)"));
  EXPECT_TRUE(log.Contains("DEVICE: address refused (only http and https open): \"file:///tmp/x\""));

  opener.SetLaunching(true);
  // Contains characters that a shell would expand or split on; they must reach the launcher
  // unchanged as a single argument.
  const std::string tricky = "https://example.com/$(touch${IFS}x);`id`&a=1|b";
  EXPECT_TRUE(opener.Open(tricky));
  EXPECT_FALSE(opener.Open("javascript:alert(1)"));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", tricky}));  // the address is one argument, no shell
  // Two accepted and three refused addresses make five records, though only one was launched.
  // Index 1 is the file address and index 3 the tricky one.
  ASSERT_EQ(opener.records().size(), 5u);
  EXPECT_FALSE(opener.records()[1].accepted);
  EXPECT_TRUE(opener.records()[3].accepted);
}

TEST_F(Device_Plugin, WebViewsAndTheVideoChannelGoThroughTheAddressOpener) {
  auto util = Instance(DesktopPlugin::kUtilClass);
  UrlOpener& opener = engine.Get<UrlOpener>();
  std::vector<std::vector<std::string>> launched;
  opener.SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  // The headless fixture starts with launching off, so without this the accepted addresses would
  // be recorded but not launched.
  opener.SetLaunching(true);  // as in the window
  LogCapture log;
  util->Call("openWebView", "https://example.com/privacy");
  util->Call("openWebAppView", "http://example.com/app");
  util->Call("showYoutube", "https://example.com/channel");
  util->Call("openWebView", "javascript:alert(1)");
  util->Call("showYoutube");  // no address at all
  util->Call("moreApp", "https://example.com/store");  // store pages stay with the device
  // Six calls give five records because moreApp does not use the opener. The call without an
  // address counts, as a refused empty one.
  ASSERT_EQ(opener.records().size(), 5u);
  EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.com/privacy"},
                                                             {"xdg-open", "http://example.com/app"},
                                                             {"xdg-open", "https://example.com/channel"}}));
  // Index 3 is the fourth call, the javascript address.
  EXPECT_FALSE(opener.records()[3].accepted);
  EXPECT_TRUE(log.Contains("DEVICE: address refused (only http and https open): \"javascript:alert(1)\""));
  EXPECT_TRUE(log.Contains("DEVICE: plugin Util.openWebView(javascript:alert(1))"));
}

using Device_Facts = DeviceTest;

TEST_F(Device_Facts, FactsComeFromSettings) {
  struct Case { const char* setting; SystemLanguage lang; };
  const Case cases[] = {{"Korean", SystemLanguage::Korean},
                        {"ChineseSimplified", SystemLanguage::ChineseSimplified},
                        {"ChineseTraditional", SystemLanguage::ChineseTraditional},
                        {"Chinese", SystemLanguage::Chinese},
                        {"Klingon", SystemLanguage::Unknown}};
  // Read before the setting is touched, so this checks the built-in default.
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
  for (const Case& c : cases) {
    engine.settings().Set("device.language", c.setting);
    EXPECT_EQ(Application::systemLanguage(), c.lang) << c.setting;
  }
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_FALSE(Application::isDebugBuild());
  engine.settings().Set("debug", true);
  engine.settings().Set("app.package_name", "com.example.game");
  engine.settings().Set("app.version_name", "1.2.0");
  engine.settings().Set("app.version_code", 12);
  EXPECT_TRUE(Application::isDebugBuild());
  EXPECT_EQ(Application::identifier(), "com.example.game");
  EXPECT_EQ(Application::version(), "1.2.0");
  EXPECT_EQ(Application::versionCode(), 12);
  EXPECT_EQ(Application::platformName(), "android");
}

TEST_F(Device_Facts, QuitSavesThroughTheHooksThenEndsTheLoopWithItsStatus) {
  std::vector<std::string> order;
  // The hook notes which state it sees, so the single entry "hook" shows both that it ran once and
  // that it ran before the quit was requested.
  engine.OnQuit([&] { order.push_back(engine.QuitRequested() ? "hook after quit" : "hook"); });
  Application::Quit(3);
  EXPECT_EQ(order, std::vector<std::string>{"hook"});
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_EQ(engine.QuitStatus(), 3);
  // Requesting a quit does not remove the services, so the opener still answers here.
  EXPECT_TRUE(Application::OpenURL("https://example.com"));  // headless: recorded, not launched
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  // The refused file address is recorded too, hence two records.
  EXPECT_EQ(engine.Get<UrlOpener>().records().size(), 2u);
}

}  // namespace

// The reachability follows its setting from call to call; a name that is none of
// the three reads as the local network, with one warning.
TEST_F(Device_Facts, ReachabilityFollowsItsSetting) {
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // "Offline" has to stay last: the setting keeps that value for the extra read after the loop.
  const std::pair<const char*, NetworkReachability> cases[] = {
      {"NotReachable", NetworkReachability::NotReachable},
      {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
      {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork},
      {"Offline", NetworkReachability::ReachableViaLocalAreaNetwork}};
  LogCapture log;
  for (const auto& [setting, expected] : cases) {
    engine.settings().Set("device.reachability", setting);
    EXPECT_EQ(Application::internetReachability(), expected) << setting;
  }
  // A second read of the same unknown name; the count of 1 below shows that the repeat adds no
  // further warning.
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(log.Count("DEVICE: unknown \"device.reachability\" \"Offline\"; read as ReachableViaLocalAreaNetwork"), 1);
}
