// The start-up road as a child meets it: the logo, the splash and its gates,
// the consent popup, then the home scene, with the game-server stand-in on
// loopback answering the internet check, the init request and the language pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include "engine/device/analytics.h"
#include "engine/storage/files.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/slider.h"
#include "module/localize/localize_resource_manager.h"
#include "module/native/native_manager.h"
#include "module/popup/privacy_policy.h"
#include "module/server/server_manager.h"
#include "module/services/firebase_manager.h"
#include "scenes/startup/splash_scene.h"
#include "scenes/startup/startup_test_support.h"

namespace {

using Pavix::Module::CommonScene::SplashScene;
using Pavix::Module::Localize::LocalizeResourceManager;
using Pavix::Module::Popup::PrivacyPolicy;
using Pavix::Module::Server::ServerManager;
using namespace startup_testing;

// What the road looked like, frame by frame: the scene times of the splash's
// load, of its chain's end and of the home scene's load, and the bar's values.
struct RoadWatch {
  explicit RoadWatch(StartupTest& t) : t(t) {
    t.engine().scenes().sceneLoaded.AddListener([this](const std::string& name) {
      loads.push_back(name);
      if (name == "2.Splash") splashAt = engine::Time::timeAsDouble();
      if (name == "3.Home") homeAt = engine::Time::timeAsDouble();
    });
  }
  // Runs until home or a popup, noting each frame what the splash shows. Frames
  // are 1/60 s of game time some 5 ms of real time apart, so the stand-in's
  // loopback replies come well within the splash's first 2 s.
  bool Run(double seconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto done = [&] {
      // A chain that ends in the frame the splash leaves is seen only by the leaving.
      if (chainAt < 0 && ((Splash() && Splash()->isBundleLoading()) || t.ActiveScene() == "3.Home"))
        chainAt = engine::Time::timeAsDouble();
      if (SplashScene* s = Splash()) {
        if (engine::ui::Slider* bar = s->loadingBar.Get(); bar && bar->gameObject()->activeInHierarchy())
          if (progress.empty() || progress.back() != bar->value()) progress.push_back(bar->value());
        consentFormSeen = consentFormSeen || Pavix::Module::Native::NativeManager::NativeBridge()->IsShowConsentForm();
        if (consentFormSeen && !initSentDuringForm &&
            Pavix::Module::Native::NativeManager::NativeBridge()->IsShowConsentForm())
          initSentDuringForm = !t.server().RequestsTo(ServerManager::INIT_PATH).empty();
      }
      return t.ActiveScene() == "3.Home" || StartupTest::TopPopupOpen();
    };
    while (!done() && std::chrono::steady_clock::now() < end) {
      t.engine().RunFrame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  StartupTest& t;
  std::vector<std::string> loads;
  std::vector<float> progress;
  double splashAt = -1, chainAt = -1, homeAt = -1;
  bool consentFormSeen = false;
  bool initSentDuringForm = false;
};

// The whole road from the first scene: the intro video, the splash, the init
// request sent while the plugin's consent form is open, the pack downloaded
// with progress and its string table read, the consent popup (the sample asks
// for consent and none is stored), confirmed, then "3.Home".
TEST(Startup_Road, LogoSplashConsentHome) {
  StartupTest t({.settings = {"debug=false", "plugin.consent_form=true", "plugin.consent_seconds=1.0",
                              "packs.min_seconds=0.5"},
                 .consentGiven = false});
  ASSERT_TRUE(t.server().ok()) << t.server().error();
  RoadWatch w(t);
  ASSERT_TRUE(t.harness().LoadScene("1.Logo"));
  ASSERT_TRUE(w.Run());

  EXPECT_EQ(PluginCalls("showIntroVideo"), std::vector<std::string>{"Util.showIntroVideo()"});
  EXPECT_TRUE(FirebaseManager::Instance()->available()) << "the logo scene started the analytics";
  EXPECT_EQ(w.loads, (std::vector<std::string>{"1.Logo", "2.Splash"})) << "the consent popup holds the splash";
  EXPECT_TRUE(w.consentFormSeen);
  EXPECT_TRUE(w.initSentDuringForm) << "the request is on its way while the form is open";
  EXPECT_EQ(t.server().RequestsTo(ServerManager::INIT_PATH).size(), 1u);
  EXPECT_FALSE(t.server().RequestsTo("/packs/english").empty()) << "the pack came from the server";
  ASSERT_GE(w.progress.size(), 3u) << "the bar followed the download";
  EXPECT_TRUE(std::is_sorted(w.progress.begin(), w.progress.end()));
  EXPECT_GT(w.progress.back(), 0.9f);
  EXPECT_EQ(LocalizeResourceManager::Instance()->GetStringByKey("update_latest"),
            "A new version is ready.\nPlease update the game.")
      << "the string table is loaded";
  EXPECT_FALSE(Splash()->loadingbarBack->gameObject()->activeSelf()) << "the bar goes once the pack is in";
  EXPECT_GE(w.chainAt - w.splashAt, 0.0);

  auto* consent = TopPopup<PrivacyPolicy>();
  ASSERT_TRUE(consent);
  EXPECT_EQ(consent->titleText->text(), "Notice");
  EXPECT_NE(consent->subTitleText->text().find("https://www.example.com/terms"), std::string::npos);
  EXPECT_NE(consent->subTitleText->text().find("https://www.example.com/privacy"), std::string::npos);
  EXPECT_FALSE(consent->exitButton->gameObject()->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_policy_scene_player_prefabs_id"), 0);

  TapButton(t.harness(), consent->confirmButton.Get());
  ASSERT_TRUE(t.RunUntil([&] { return t.ActiveScene() == "3.Home"; }, 5.0));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy_policy_scene_player_prefabs_id"), 1);
  EXPECT_EQ(Pavix::Module::Popup::PopupManager::Instance()->ActiveCount(), 0);
  const auto& events = t.engine().Get<engine::Analytics>().events();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                          [](const engine::AnalyticsEvent& e) { return e.name == "game_entry_privacy_agree"; }));
  EXPECT_GE(w.homeAt - w.splashAt, SplashScene::MIN_SECONDS);
}

// The splash leaves after whichever gate ends last: 2 s after its creation when
// the chain was done before, right after the chain when it came later (a pack
// that takes 3 s of game time).
TEST(Startup_Road, TheSplashLeavesAfterTheLaterOfTwoSecondsAndThePack) {
  const float frame = 1.0f / 60.0f;
  for (const char* packSeconds : {"0.0", "3.0"}) {
    SCOPED_TRACE(packSeconds);
    StartupTest t({.settings = {"debug=false", std::string("packs.min_seconds=") + packSeconds}});
    RoadWatch w(t);
    ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
    w.splashAt = engine::Time::timeAsDouble();
    ASSERT_TRUE(w.Run());
    ASSERT_EQ(t.ActiveScene(), "3.Home");
    ASSERT_GE(w.chainAt, 0.0);
    const double due = std::max(w.splashAt + SplashScene::MIN_SECONDS, w.chainAt);
    EXPECT_NEAR(w.homeAt, due, 2.5 * frame) << "chain done at " << w.chainAt - w.splashAt << " s";
    if (std::string(packSeconds) == "3.0") {
      EXPECT_GT(w.chainAt - w.splashAt, 3.0);
    } else {
      EXPECT_LT(w.chainAt - w.splashAt, SplashScene::MIN_SECONDS) << "the pack was in before the 2 s";
    }
  }
}

// A stored fallback reply (the server failed) skips the maintenance window, the
// forced update and the local notifications, though the file asks for all three;
// the consent decision still reads it.
TEST(Startup_Road, TheFallbackReplySkipsTheServersSettings) {
  StartupTest t({.consentGiven = false});
  ASSERT_TRUE(t.server().SetSwitch(ServerManager::INIT_PATH, {.status = 500}));
  const std::string cache = InitReply(R"({"personalInfoGet": 0, "init": {"maintenance": 1, "force_code": 99,
      "maintenance_info": {"start_date": 0, "end_date": 9000000000000}},
      "localpush": [{"tbl_key": "k1", "title": "t", "text": "x", "duration": 60, "renew_time": 0}]})");
  ASSERT_TRUE(engine::files::WriteAtomic(t.engine().persistentDataPath() + "/server_data_init.json", cache));
  ASSERT_TRUE(t.harness().LoadScene("2.Splash"));
  ASSERT_TRUE(t.RunToSceneOrPopup("3.Home"));
  EXPECT_EQ(t.ActiveScene(), "3.Home");
  EXPECT_TRUE(ServerManager::Instance()->isUseLocalData);
  EXPECT_FALSE(StartupTest::TopPopupOpen());
  EXPECT_TRUE(PluginCalls("setLocalPush").empty());
}

}  // namespace
