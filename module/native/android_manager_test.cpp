/*
 * Drives AndroidManager through a harness with a recording Java bridge and a simulated plugin.
 * Requests are checked by comparing the recorded calls, written as "Class.method(arguments)".
 * Messages are injected by method name and take effect when the harness steps. Plugin objects are
 * looked up once, when the bridge is created, so a test that changes settings or plugin classes
 * does so before its first call of Android().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/camera.h"
#include "module/native/native_test_support.h"

using namespace engine;

namespace Pavix::Module::Test {

namespace {

using ::testing::Contains;

// The unit ids are static and outlive a harness. Clearing them before each test keeps one test's
// ids from leaking into the next, and leaves the test ids in force.
class Module_AndroidManager : public ::testing::Test {
 protected:
  void SetUp() override {
    Native::NativeManager::BANNER_ID.clear();
    Native::NativeManager::INTERSTITIAL_ID.clear();
  }
  // A fresh bridge with the recorder emptied after its creation.
  Native::AndroidManager* FreshBridge() {
    Native::AndroidManager* a = Android();
    h.Step(1);  // the plugin's OnInitAdmob after init
    // Cleared only after the step: the OnInitAdmob message causes addBanner and loadInterstitial
    // calls, which would otherwise show up in the exact comparisons of the tests.
    Bridge().ClearCalls();
    return a;
  }
  Harness h{NativeHarnessConfig()};
};

}  // namespace

TEST_F(Module_AndroidManager, BridgeAndEventAreOnePersistentObjectMadeAgainWhenGone) {
  Native::INativeMessageBridge* bridge = Native::NativeManager::NativeBridge();
  Native::NativeEvent* event = Native::NativeManager::NativeEvent();
  ASSERT_NE(bridge, nullptr);
  // The two pointers have different interface types and may hold different addresses within one
  // object, so both are converted to Component before comparing.
  EXPECT_EQ(dynamic_cast<Component*>(bridge), static_cast<Component*>(event));
  EXPECT_EQ(event->gameObject()->name(), "AndroidManager");
  h.engine().scenes().NewScene("Other");
  h.Step(1);
  EXPECT_EQ(Native::NativeManager::NativeEvent(), event);  // kept across the load
  Destroy(event->gameObject());
  // The step lets the destruction take effect, so the next access has to build a new bridge.
  h.Step(1);
  Native::NativeEvent* again = Native::NativeManager::NativeEvent();
  ASSERT_NE(again, nullptr);
  // Only the two new pointers are compared. The old one points to a destroyed object, whose
  // address may have been used again.
  EXPECT_EQ(dynamic_cast<Component*>(Native::NativeManager::NativeBridge()), static_cast<Component*>(again));
}

// Made again after its component or its whole object went, the bridge is on the
// one object named "AndroidManager", so the plugin's messages reach it: an
// interstitial's close (the stand-in sends it after 1 s) runs the new callback.
TEST_F(Module_AndroidManager, ARecreatedBridgeGetsThePluginsMessages) {
  struct Row { const char* what; bool wholeObject; };
  // Both rows share one harness, so the second works on what the first left behind.
  for (const Row& r : {Row{"the component destroyed", false}, Row{"the object destroyed", true}}) {
    SCOPED_TRACE(r.what);
    Native::AndroidManager* first = FreshBridge();
    GameObject* firstObject = first->gameObject();
    if (r.wholeObject) Destroy(firstObject);
    else Destroy(first);
    h.Step(1);
    Native::AndroidManager* again = Android();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(static_cast<Component*>(Native::NativeManager::NativeEvent()), static_cast<Component*>(again));
    // A lookup by name must reach the new bridge's object, because that name is where the plugin's
    // messages go.
    EXPECT_EQ(GameObject::Find("AndroidManager"), again->gameObject());
    // When only the component was destroyed, its object is still there and must be used again; a
    // second object of the same name would make the message target ambiguous.
    if (!r.wholeObject) {
      EXPECT_EQ(again->gameObject(), firstObject);
    }
    // Lets the new bridge's own OnInitAdmob message arrive before the ad is requested.
    h.Step(1);
    int closed = 0;
    again->InterstitialAd("on", [&] { ++closed; });
    h.Advance(1.5f);
    EXPECT_EQ(closed, 1);
  }
}

TEST_F(Module_AndroidManager, CreationInitialisesBothPluginObjectsWithTheActivity) {
  Android();
  EXPECT_THAT(Calls(), Contains("Util.init(<android.app.Activity>)"));
  // The false is AdmobStatus::Release, which Awake passes whatever the build is.
  EXPECT_THAT(Calls(), Contains("AdmobManager.init(<android.app.Activity>, false)"));
  EXPECT_TRUE(h.log().Contains("UtilInit() Call native android-method Init"));
  EXPECT_TRUE(h.log().Contains("AdmobInit() Call android-native method Init"));
}

TEST_F(Module_AndroidManager, EachRequestIsOnePluginCall) {
  Native::AndroidManager* a = FreshBridge();
  // The list holds the complete expected record, so an empty list means the request must not reach
  // Java at all.
  struct Row { std::function<void()> request; std::vector<std::string> calls; };
  const Row rows[] = {
      {[&] { a->MoreApp("com.other.app"); }, {"Util.moreApp(com.other.app)"}},
      {[&] { a->ShowAppPage("com.other.app"); }, {"Util.showAppPage(com.other.app)"}},
      {[&] { a->BannerAd("on"); }, {"AdmobManager.showBannerView()"}},
      {[&] { a->BannerAd("off"); }, {"AdmobManager.hideBannerView()"}},
      {[&] { a->BannerAd("ON"); }, {}},
      {[&] { a->BannerAd(""); }, {}},
      {[&] { a->InterstitialAd("off", [] { ADD_FAILURE() << "no ad was shown"; }); }, {}},
      {[&] { a->OpenWebView("https://example.org/terms"); }, {"Util.openWebView(https://example.org/terms)"}},
      {[&] { a->ShowYoutube("https://video.example/channel"); }, {"Util.showYoutube(https://video.example/channel)"}},
      {[&] { a->OpenWebAppView("https://example.org/app"); }, {"Util.openWebAppView(https://example.org/app)"}},
      {[&] { a->ShowIntroVideo(); }, {"Util.showIntroVideo()"}},
      {[&] { a->GdprSetting(); }, {"AdmobManager.gdprSetting()"}},
      {[&] { EXPECT_FALSE(a->IsGdprSettingRequired()); }, {"AdmobManager.isGdprSettingRequired()"}},
      {[&] { EXPECT_EQ(a->GetVersionCode(), 1); }, {"Util.getVersion()"}},
      {[&] { EXPECT_EQ(a->GetContury(), "US"); }, {"Util.getContury()"}},
      {[&] { a->SetLocalPush("daily", "Come back", "The princess waits", 60, 30, false); },
       {R"(Util.setLocalPush({"key":"daily","title":"Come back","contents":"The princess waits","duration":60.0,"renewTime":30.0,"isTest":false}))"}},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // The requests are lambdas and cannot be printed, so the row number identifies a failure.
    SCOPED_TRACE("row " + std::to_string(i));
    Bridge().ClearCalls();
    rows[i].request();
    // Compared for equality and not with Contains, so an extra call fails the row too.
    EXPECT_EQ(Calls(), rows[i].calls);
  }
  // Clearing the recorded calls does not touch the log, so lines written during the rows can still
  // be checked here.
  EXPECT_TRUE(h.log().Contains("Json Data >> {\"key\":\"daily\""));
  EXPECT_TRUE(h.log().Contains("version : 1"));
}

TEST_F(Module_AndroidManager, MissingPluginObjectsFallBack) {
  // Classes registered without methods give no singleton. This has to come before Android(),
  // because Awake fetches the objects only once.
  Bridge().RegisterClass("com.pavix.plugin.Util", {});
  Bridge().RegisterClass("com.pavix.plugin.AdmobManager", {});
  Native::AndroidManager* a = Android();
  Bridge().ClearCalls();
  int closed = 0;
  a->InterstitialAd("on", [&] { ++closed; });
  // Checked without stepping the harness: the callback has already run inside the InterstitialAd
  // call.
  EXPECT_EQ(closed, 1);  // no close message can come, so the wait ends now
  EXPECT_TRUE(h.log().ContainsAt(LogLevel::Error, ">> _admobManagerInstance is Null"));
  a->OpenWebView("https://example.org");
  a->ShowIntroVideo();
  // One line each from OpenWebView and ShowIntroVideo, the two requests that report a missing Util
  // object as an error.
  EXPECT_EQ(h.log().Count("_utilInstance is Null"), 2);
  EXPECT_EQ(a->GetVersionCode(), 0);
  EXPECT_TRUE(h.log().Contains("version : 0"));
  EXPECT_FALSE(a->IsGdprSettingRequired());
  EXPECT_EQ(a->GetContury(), "AOS");
  a->MoreApp("x");
  a->BannerAd("on");
  a->SetLocalPush("k", "t", "c", 1, 1, true);
  // Called directly, as if the message had arrived; it must return before asking for a banner.
  a->OnInitAdmob("");
  // Covers everything since the recorder was cleared: none of these requests reached a Java
  // method.
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Module_AndroidManager, PluginMessagesHaveTheirEffects) {
  Native::AndroidManager* a = FreshBridge();
  int introEnds = 0;
  a->AddIntroVideoListener([&] { ++introEnds; });
  // Banner heights are read back through a view 0.5 units high on a 1-pixel screen.
  auto pixels = [&] { return std::lround(a->GetBannerHeight(0.5f, 1.0f)); };
  struct Row { const char* message; const char* text; std::function<void()> check; };
  // The order matters, since rows build on each other: OnInitAdmob clears the flag set by
  // ShowConsentForm, "abc" must keep the 135 of the row before it, and the failed banner resets
  // the 90 to 0.
  const Row rows[] = {
      {"ShowConsentForm", "", [&] { EXPECT_TRUE(a->IsShowConsentForm()); }},
      {"OnInitAdmob", "", [&] {
         EXPECT_FALSE(a->IsShowConsentForm());
         EXPECT_THAT(Calls(), Contains(::testing::StartsWith("AdmobManager.addBanner(")));
         EXPECT_THAT(Calls(), Contains(::testing::StartsWith("AdmobManager.loadInterstitial(")));
       }},
      {"OnSuccessAddBanner", "135", [&] { EXPECT_EQ(pixels(), 135); }},
      {"BannerHeight", "abc", [&] { EXPECT_EQ(pixels(), 135); }},
      {"OnAdBannerOpen", "90", [&] { EXPECT_EQ(pixels(), 90); }},
      {"OnFailedAddBanner", "no fill", [&] { EXPECT_EQ(pixels(), 0); }},
      {"OnAdBannerClicked", "c", [&] { EXPECT_TRUE(h.log().Contains("OnAdBannerClicked => msg : c")); }},
      {"OnAdBannerClosed", "d", [&] { EXPECT_TRUE(h.log().Contains("OnAdBannerClosed => msg : d")); }},
      {"OpenInterstitial", "e", [&] { EXPECT_TRUE(h.log().Contains("OpenInterstitial() Called by native android :e")); }},
      {"ClosedInterstitial", "f", [&] { EXPECT_TRUE(h.log().Contains("_interstitialAdClosed event null")); }},
      {"OnIntroVideoFinished", "", [&] { EXPECT_EQ(introEnds, 1); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    Bridge().ClearCalls();
    Plugin().InjectMessage(r.message, r.text);
    // An injected message waits for the next step, so checking any earlier would see the old
    // state.
    h.Step(1);
    r.check();
  }
  EXPECT_TRUE(h.log().Contains("OnSuccessAddBanner => bannerHeight : 135"));
  EXPECT_TRUE(h.log().Contains("OnFailedAddBanner => msg : no fill"));
}

// Builds its own harness because the screen size is part of the configuration given at creation.
TEST(Module_AndroidManagerBanner, HeightOnA1080PixelScreen) {
  HarnessConfig c = NativeHarnessConfig();
  c.screenWidth = 1920;
  c.screenHeight = 1080;
  Harness h(c);
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>()->SetOrthographicSize(3.6f);
  Native::AndroidManager* a = Android();
  EXPECT_EQ(a->GetBannerHeight(), 0.0f);  // nothing reported yet: no space is kept
  a->OnSuccessAddBanner("135");
  // The view is 2 * 3.6 = 7.2 units high and 135 of 1080 pixels are an eighth of the screen, which
  // gives 0.9 units.
  EXPECT_NEAR(a->GetBannerHeight(), 0.9f, 1e-6f);
  EXPECT_NEAR(a->GetBannerHeight(3.6f, 1080.0f), 0.9f, 1e-6f);
  a->BannerHeight("abc");  // not a whole number: the height stays
  EXPECT_NEAR(a->GetBannerHeight(), 0.9f, 1e-6f);
  // A screen height of zero gives 0 instead of a division by zero, even with a banner height
  // stored.
  EXPECT_EQ(a->GetBannerHeight(3.6f, 0.0f), 0.0f);
}

TEST_F(Module_AndroidManager, InterstitialCloseRunsTheLastCallbackOnce) {
  Native::AndroidManager* a = FreshBridge();
  int first = 0, second = 0;
  a->InterstitialAd("on", [&] { ++first; });
  a->InterstitialAd("on", [&] { ++second; });  // replaces the first
  h.Advance(1.5f);                             // the stand-in closes each ad after 1 s
  // The callback that was replaced is dropped, not run late.
  EXPECT_EQ(first, 0);
  // Two ads were requested but the bridge keeps one callback; a close message that comes after it
  // has run finds nothing, so the count stays at 1.
  EXPECT_EQ(second, 1);
  // An extra close message checks that the used callback is not run again.
  Plugin().InjectMessage("ClosedInterstitial", "again");
  h.Step(1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(h.log().Contains("_interstitialAdClosed event null"));
}

TEST_F(Module_AndroidManager, CloseCallbackMayAskForTheNextInterstitial) {
  Native::AndroidManager* a = FreshBridge();
  int nextClosed = 0;
  // The inner request is made while the outer callback is running. It survives because
  // ClosedInterstitial empties the field before the call; emptying it afterwards would erase the
  // new callback.
  a->InterstitialAd("on", [&] { a->InterstitialAd("on", [&] { ++nextClosed; }); });
  // The first ad closes at 1 s and the second is requested only then, so it is still open at 1.2
  // s. The next advance brings the total to 2.4 s, past its close at about 2 s.
  h.Advance(1.2f);
  EXPECT_EQ(nextClosed, 0);
  h.Advance(1.2f);
  EXPECT_EQ(nextClosed, 1);
}

TEST(Module_AndroidManagerUnitIds, TestIdsInDebugOrWhenUnset) {
  struct Row { bool debug; const char* configured; const char* banner; const char* interstitial; };
  // The rows cover both reasons for a test id, a debug build and an empty id, and the one case
  // where the configured id is used.
  const Row rows[] = {
      {true, "real", "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712"},
      {false, "real", "real", "real"},
      {false, "", "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("debug ") + (r.debug ? "on" : "off") + ", id \"" + r.configured + "\"");
    // Each row needs a new harness, because the debug setting is passed in at creation.
    Harness h(NativeHarnessConfig({std::string("debug=") + (r.debug ? "true" : "false")}));
    // Set before the step below, in which OnInitAdmob reads both ids.
    Native::NativeManager::BANNER_ID = r.configured;
    Native::NativeManager::INTERSTITIAL_ID = r.configured;
    Native::AndroidManager* a = Android();
    h.Step(1);  // OnInitAdmob: addBanner and loadInterstitial
    // A null callback is accepted: it is stored as an empty function and the close message then
    // runs nothing.
    a->InterstitialAd("on", nullptr);
    EXPECT_THAT(Calls(), Contains(std::string("AdmobManager.addBanner(") + r.banner + ")"));
    EXPECT_THAT(Calls(), Contains(std::string("AdmobManager.loadInterstitial(") + r.interstitial + ")"));
    EXPECT_THAT(Calls(), Contains(std::string("AdmobManager.showInterstitial(") + r.interstitial + ")"));
    EXPECT_TRUE(h.log().Contains(std::string("InterstitialId : ") + r.interstitial));
  }
  // These tests do not use the fixture, so no SetUp clears the static ids for them.
  Native::NativeManager::BANNER_ID.clear();
  Native::NativeManager::INTERSTITIAL_ID.clear();
}

TEST(Module_AndroidManagerUnitIds, TestIdsAreSettings) {
  // The debug build forces the test id, and the second setting replaces its built-in value.
  Harness h(NativeHarnessConfig({"debug=true", "ads.test.aos_interstitial_id=local-test-unit"}));
  Android()->InterstitialAd("on", nullptr);
  EXPECT_THAT(Calls(), Contains("AdmobManager.showInterstitial(local-test-unit)"));
}

TEST(Module_ParseWholeNumber, AcceptsWholeNumbersOnly) {
  struct Row { const char* text; bool ok; int value; };
  // Accepted are surrounding blanks and either sign. Refused are letters, trailing characters,
  // fractions, empty text and a number too large for int.
  for (const Row& r : {Row{"135", true, 135}, Row{" 90 ", true, 90}, Row{"+7", true, 7}, Row{"-2", true, -2},
                       Row{"abc", false, 0}, Row{"12x", false, 0}, Row{"1.5", false, 0}, Row{"", false, 0},
                       Row{"99999999999", false, 0}}) {
    int v = 0;
    EXPECT_EQ(Native::ParseWholeNumber(r.text, v), r.ok) << r.text;
    // On failure the function leaves its output alone, so the value is compared only for accepted
    // texts.
    if (r.ok) {
      EXPECT_EQ(v, r.value) << r.text;
    }
  }
}

}  // namespace Pavix::Module::Test
