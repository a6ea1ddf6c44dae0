// The splash's decisions: when it asks for consent, its failure popups (each
// with one button that ends the app), the maintenance window, the forced update,
// the local notifications and the loading bar's colours.
#include "scenes/startup/splash_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/url_opener.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/text/arabic_shaper.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/exception.h"
#include "module/popup/privacy_policy.h"
#include "engine/render/sprite_renderer.h"
#include "module/popup/simple_one_button.h"
#include "scenes/startup/privacy_policy_scene.h"
#include "scenes/startup/startup_test_support.h"

namespace {

using Pavix::Module::CommonScene::FormatIndexed;
using Pavix::Module::CommonScene::SplashScene;
using Pavix::Module::Popup::Exception;
using Pavix::Module::Popup::PopupManager;
using Pavix::Module::Popup::PrivacyPolicy;
using Pavix::Module::Popup::Scripts::Types::SimpleOneButton;
using Pavix::Module::Server::InitResponse;
using namespace startup_testing;

InitResponse Reply(const std::string& dataPatch) {
  return engine::data::FromJson<InitResponse>(InitReply(dataPatch)).value();
}

// A popup whose one button ends the app: no track, no rewind, no exit button.
template <class T>
void ExpectQuittingPopup(StartupTest& t, T* popup, const std::string& title, const std::string& button) {
  ASSERT_TRUE(popup);
  t.harness().Advance(0.4f);
  EXPECT_EQ(popup->titleText->text(), title);
  EXPECT_EQ(popup->confirmText->text(), button);
  EXPECT_EQ(popup->trackNumber, -1);
  EXPECT_FALSE(popup->canRewind);
  EXPECT_FALSE(popup->exitButton->gameObject()->activeSelf());
  EXPECT_FALSE(t.engine().QuitRequested());
  TapButton(t.harness(), popup->confirmButton.Get());
  EXPECT_TRUE(t.engine().QuitRequested());
  EXPECT_NE(t.ActiveScene(), "3.Home");
}

// The consent rule: the popup only when the reply asks (1), nothing is stored
// and the plugin does not run its own consent setting.
TEST(Startup_Splash, AsksForConsentOnlyWhenTheReplyAsksAndNothingElseDecided) {
  struct Row {
    int personalInfoGet;
    int stored;
    bool gdprRequired;
    bool asks;
  };
  for (const Row& r : {Row{1, 0, false, true}, Row{0, 0, false, false}, Row{2, 0, false, false},
                       Row{1, 1, false, false}, Row{1, 0, true, false}}) {
    SCOPED_TRACE(testing::Message() << r.personalInfoGet << " " << r.stored << " " << r.gdprRequired);
    StartupTest t({.settings = {std::string("plugin.gdpr_required=") + (r.gdprRequired ? "true" : "false")},
                   .initBody = InitReply(R"({"personalInfoGet": )" + std::to_string(r.personalInfoGet) + "}"),
                   .consentGiven = false});
    engine::PlayerPrefs::SetInt(Pavix::Module::CommonScene::PrivacyPolicyScene::Id, r.stored);
    ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
    ASSERT_TRUE(t.RunToSceneOrPopup("3.Home"));
    EXPECT_EQ(TopPopup<PrivacyPolicy>() != nullptr, r.asks);
    EXPECT_EQ(t.ActiveScene() == "3.Home", !r.asks);
  }
}

TEST(Startup_Splash, NoInternetOpensTheInternetErrorPopup) {
  StartupTest t({.settings = {"internet.probe_url_1=http://127.0.0.1:1/probe/1",
                              "internet.probe_url_2=http://127.0.0.1:1/probe/2"}});
  ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
  ASSERT_TRUE(t.RunToSceneOrPopup("3.Home"));
  ExpectQuittingPopup(t, TopPopup<Exception>(), "Please check your internet connection.", "OK");
  EXPECT_TRUE(t.server().RequestsTo(Pavix::Module::Server::ServerManager::INIT_PATH).empty());
}

// No accepted init reply: "success" other than "true", or a server that does not
// know the app (no reply at all, and no fallback).
TEST(Startup_Splash, AnInitReplyThatIsNotAcceptedOpensTheErrorPopup) {
  for (const bool known : {true, false}) {
    SCOPED_TRACE(known ? "success false" : "app not found");
    StartupTest t;
    qvtools::RouteSwitch s;
    s.status = known ? 0 : 404;
    s.body = known ? InitReply("{}", "false") : R"({"success":"false","data":"request app is not found"})";
    ASSERT_TRUE(t.server().SetSwitch(Pavix::Module::Server::ServerManager::INIT_PATH, s));
    ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
    ASSERT_TRUE(t.RunToSceneOrPopup("3.Home"));
    ExpectQuittingPopup(t, TopPopup<Exception>(), "Something went wrong.\nPlease try again later.", "OK");
    ASSERT_TRUE(Splash());
    EXPECT_FALSE(Splash()->isBundleLoading());
    EXPECT_FALSE(Pavix::Module::Server::ServerManager::Instance()->isUseLocalData);
  }
}

// The pack cannot be had (the delivery fails and the app ships no pack to fall
// back on): the error's text (the bare default for a code the delivery service
// has no wording for), and the button caption as the literal "confirm".
TEST(Startup_Splash, APackFailureOpensThePackErrorPopup) {
  struct Row {
    const char* code;
    const char* title;
  };
  for (const Row& r : {Row{"3", "Failed to Load Bundle (NetworkError) : Network error. Unable to obtain asset pack details."},
                       Row{"6", "Failed to Load Bundle"}}) {
    SCOPED_TRACE(r.code);
    AssetsWithoutPacks assets;
    StartupTest t({.settings = {"debug=false", std::string("packs.fail_code=") + r.code}, .assetsDir = assets.dir()});
    ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
    ASSERT_TRUE(t.RunToSceneOrPopup("3.Home"));
    ExpectQuittingPopup(t, TopPopup<Exception>(), r.title, "confirm");
    ASSERT_TRUE(Splash());
    EXPECT_FALSE(Splash()->loadingbarFront->gameObject()->activeSelf());
    EXPECT_FALSE(Splash()->isBundleLoading());
  }
}

TEST(Startup_Splash, AMaintenanceWindowThatHoldsNowStopsTheStart) {
  // The reply's server time is the harness's start: 2027-01-01 00:00 UTC.
  const int64_t now = 1798761600000LL;
  struct Row {
    int maintenance;
    int64_t start, end;
    bool shows;
  };
  for (const Row& r : {Row{1, now - 1000, now + 3600000, true}, Row{1, now - 7200000, now - 1, false},
                       Row{1, now + 60000, now + 3600000, false}, Row{0, now - 1000, now + 3600000, false}}) {
    SCOPED_TRACE(testing::Message() << r.maintenance << " " << r.start - now << " " << r.end - now);
    StartupTest t({.initBody = InitReply(R"({"init": {"maintenance": )" + std::to_string(r.maintenance) +
                                         R"(, "maintenance_info": {"start_date": )" + std::to_string(r.start) +
                                         R"(, "end_date": )" + std::to_string(r.end) + "}}}")});
    ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
    ASSERT_TRUE(t.RunToSceneOrPopup("3.Home"));
    EXPECT_EQ(StartupTest::TopPopupOpen(), r.shows);
    if (r.shows)
      ExpectQuittingPopup(t, TopPopup<Exception>(),
                          "The game is being improved.\nPlease come back after 2027-01-01 01:00.", "OK");
  }
}

// With the Arabic pack the formatted text is shaped for display after the
// numbers are put in (the pack lookup leaves this key unshaped).
TEST(Startup_Splash, TheArabicMaintenanceTextIsShapedAfterFormatting) {
  const int64_t now = 1798761600000LL;
  StartupTest t({.settings = {"device.language=Arabic"},
                 .initBody = InitReply(R"({"init": {"maintenance": 1, "maintenance_info": {"start_date": )" +
                                       std::to_string(now - 1000) + R"(, "end_date": )" + std::to_string(now + 3600000) +
                                       "}}}")});
  ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
  ASSERT_TRUE(t.RunToSceneOrPopup("3.Home"));
  auto* popup = TopPopup<Exception>();
  ASSERT_TRUE(popup);
  auto* texts = Pavix::Module::Localize::LocalizeResourceManager::Instance();
  ASSERT_TRUE(texts->isUseArabic);
  const std::string expected =
      engine::text::ShapeArabic(SplashScene::MaintenanceText(texts->GetStringByKey("maintenance"), now + 3600000));
  EXPECT_EQ(popup->titleText->text(), expected);
  EXPECT_NE(expected, SplashScene::MaintenanceText(texts->GetStringByKey("maintenance"), now + 3600000));
}

// The end is shown in the device's zone, with two-digit month, day, hour and minute.
TEST(Startup_Splash, TheMaintenanceEndIsLocalTimeWithTwoDigitFields) {
  engine::Harness h;
  h.engine().steppedClock()->SetUtcOffsetMinutes(9 * 60);
  const int64_t end = 1804223220000LL;  // 2027-03-05 05:07 UTC = 14:07 at UTC+9
  EXPECT_EQ(SplashScene::MaintenanceText("{0}/{1}/{2} {3}:{4}", end), "2027/03/05 14:07");
  h.engine().steppedClock()->SetUtcOffsetMinutes(-5 * 60);
  EXPECT_EQ(SplashScene::MaintenanceText("{3}h{4} {2}.{1}.{0}", end), "00h07 05.03.2027");
}

TEST(Startup_Splash, FormatIndexedReplacesOnlyNumberedPlaceholdersItHas) {
  EXPECT_EQ(FormatIndexed("{0}-{1}-{0}", {"a", "b"}), "a-b-a");
  EXPECT_EQ(FormatIndexed("{2} {x} {} {1", {"a", "b"}), "{2} {x} {} {1");
  EXPECT_EQ(FormatIndexed("{1}{0}", {"{1}", "z"}), "z{1}") << "an argument is not read again";
}

// The forced update by version code and by dotted version name.
TEST(Startup_Splash, ForcedUpdateByVersionCodeOrVersionName) {
  struct Row {
    int code;
    int forceCode;
    const char* app;
    const char* forced;
    bool forces;
  };
  const Row rows[] = {
      {1, 0, "1.0.0", "", false},       {1, 2, "1.0.0", "", true},        {3, 2, "1.0.0", "", false},
      {1, 0, "1.2", "1.2.0", true},     {1, 0, "1.2.0", "1.2", false},    {1, 0, "1.10", "1.9", false},
      {1, 0, "1.0.0", "1.0.1", true},   {1, 0, "1.0.0", "1.0.0", false},  {1, 0, "1", "2.0", false},
      {1, 0, "1.0", "1.0.0.0.1", false}, {1, 0, "1.0", "1.a", false},     {1, 0, "1.0", "2..0", false},
      {1, 0, "1.0", "-2.0", false},     {1, 0, "0.9.9.9", "1.0", true},
  };
  engine::Harness h(GameConfig());
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.code << " < " << r.forceCode << ", " << r.app << " < " << r.forced);
    h.engine().settings().Set("plugin.version_code", r.code);
    h.engine().settings().Set("app.version_name", r.app);
    InitResponse res = Reply(R"({"init": {"force_code": )" + std::to_string(r.forceCode) + R"(, "force_version": ")" +
                             r.forced + "\"}}");
    EXPECT_EQ(SplashScene::IsForceUpdate(res), r.forces);
  }
  EXPECT_FALSE(SplashScene::IsForceUpdate(InitResponse{})) << "a reply without data forces nothing";
}

// The update popup's button opens the store link through the address opener,
// then ends the app; a reply without a link falls back to the setting.
TEST(Startup_Splash, TheForcedUpdateOpensTheStoreLinkThenEndsTheApp) {
  for (const std::string link : {"https://www.example.com/store/quilvara", ""}) {
    SCOPED_TRACE(link);
    StartupTest t({.initBody = InitReply(R"({"init": {"force_code": 5, "store_link": ")" + link + "\"}}")});
    ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
    ASSERT_TRUE(t.RunToSceneOrPopup("3.Home"));
    auto* popup = TopPopup<SimpleOneButton>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(PluginCalls("setLocalPush").empty());
    auto& opener = t.engine().Get<engine::UrlOpener>();
    EXPECT_TRUE(opener.records().empty());
    ExpectQuittingPopup(t, popup, "A new version is ready.\nPlease update the game.", "OK");
    ASSERT_EQ(opener.records().size(), 1u);
    EXPECT_EQ(opener.records()[0].url, link.empty() ? "https://www.example.com/store" : link);
    EXPECT_TRUE(opener.records()[0].accepted);
  }
}

// Entries keyed "" or "0" are skipped; the rest go to the plugin in order.
TEST(Startup_Splash, LocalNotificationsAreHandedToThePluginInOrder) {
  StartupTest t({.initBody = InitReply(R"({"localpush": [
      {"tbl_key": "day1", "title": "Hi", "text": "Come back", "duration": 86400, "renew_time": 3600},
      {"tbl_key": "", "title": "no", "text": "no", "duration": 1, "renew_time": 1},
      {"tbl_key": "0", "title": "no", "text": "no", "duration": 1, "renew_time": 1},
      {"tbl_key": "day3", "title": "Tea", "text": "Party", "duration": 259200, "renew_time": 0}]})")});
  ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
  ASSERT_TRUE(t.RunToSceneOrPopup("3.Home"));
  EXPECT_EQ(t.ActiveScene(), "3.Home");
  EXPECT_EQ(PluginCalls("setLocalPush"),
            (std::vector<std::string>{
                R"(Util.setLocalPush({"key":"day1","title":"Hi","contents":"Come back","duration":86400.0,"renewTime":3600.0,"isTest":false}))",
                R"(Util.setLocalPush({"key":"day3","title":"Tea","contents":"Party","duration":259200.0,"renewTime":0.0,"isTest":false}))"}));
}

TEST(Startup_Splash, TheLoadingBarTakesItsColoursAndStartsEmpty) {
  engine::Harness h(GameConfig());
  ASSERT_TRUE(h.LoadScene("2.Splash"));
  SplashScene* s = Splash();
  ASSERT_TRUE(s);
  const engine::Color back = s->loadingbarBack->color();
  const engine::Color front = s->loadingbarFront->color();
  EXPECT_NEAR(back.g, 236.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(front.r, 236.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(front.g, 84.0f / 255.0f, 1e-6f);
  EXPECT_EQ(s->loadingBar->value(), 0.0f);
  EXPECT_EQ(s->loadingBar->maxValue, 1.0f);
  ASSERT_TRUE(s->bg->sprite());
  EXPECT_EQ(s->bg->sprite()->texture()->width(), 1280);
}

}  // namespace
