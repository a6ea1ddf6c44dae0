// The home screen's buttons: settings with the review flow, back, play; the
// scene's sounds and entry events.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "module/popup/review_input.h"
#include "module/popup/review_star.h"
#include "module/popup/setting.h"
#include "module/popup/simple_one_button.h"
#include "module/popup/toast.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"
#include "scenes/home/home_scene.h"
#include "scenes/home/home_test_support.h"

namespace Pavix::Module::CommonScene::Test {
namespace {

using engine::PlayerPrefs;
using Module::Popup::ReviewInput;
using Module::Popup::ReviewStar;
using Module::Popup::Scripts::Types::Setting;
using Module::Popup::Scripts::Types::SimpleOneButton;

json QuietInit() {
  return InitReply({{"use_mores", {{"youtube", 0}, {"home_apps", 0}, {"more_apps", 0}}},
                    {"use_admob", {{"banner", 1}, {"interstitial", 0}}},
                    {"store_link", "https://www.example.com/store"}},
                   {{"privacy_url", "https://www.example.com/privacy"}});
}

// The texts of the toasts shown so far.
std::vector<std::string> Toasts(HomeStage& s) {
  std::vector<std::string> out;
  if (engine::Transform* root = s.Popups().toastRoot())
    for (int i = 0; i < root->childCount(); ++i)
      if (auto* t = root->GetChild(i)->gameObject()->GetComponent<Module::Popup::Toast>())
        out.push_back(t->messageText()->text());
  return out;
}

struct ReviewStage : HomeStage {
  using HomeStage::HomeStage;
  HomeScene* home = nullptr;
  void Start() {
    SetInit(QuietInit());
    home = LoadHome();
    Frames(5);
  }
  Setting* OpenSettings() {
    home->settingButton->Press();
    return WaitTop<Setting>();
  }
  ReviewStar* ReviewFromSettings() {
    Setting* setting = OpenSettings();
    if (!setting) return nullptr;
    setting->likeButton->OnComplete();
    return WaitTop<ReviewStar>();
  }
  void AnsweredAgo(int64_t seconds) {
    PlayerPrefs::SetString("review_time", std::to_string(engine::Time::UnixSeconds() - seconds));
  }
};

// From the settings' review entry: 3 stars ten minutes after the last answered
// review give the wait toast; 61 minutes after, the text entry, whose reply
// thanks, marks the review sent and closes the settings.
TEST(Home_Review, SettingsReviewWaitsAnHourBetweenWrittenReviews) {
  ReviewStage s;
  s.Start();
  s.AnsweredAgo(600);
  ReviewStar* stars = s.ReviewFromSettings();
  ASSERT_TRUE(stars);
  EXPECT_EQ(stars->titleText->text(), "Do you enjoy the game?\nPlease rate it!");
  stars->onClickStar.Invoke(2);
  s.Frames(30);
  EXPECT_EQ(Toasts(s), std::vector<std::string>{"You can write a review again a little later."});
  EXPECT_TRUE(s.Top<Setting>()) << "the settings come back";
  s.Popups().DestroyPopup();

  s.AnsweredAgo(61 * 60);
  stars = s.ReviewFromSettings();
  ASSERT_TRUE(stars);
  stars->onClickStar.Invoke(2);
  ReviewInput* input = s.WaitTop<ReviewInput>();
  ASSERT_TRUE(input);
  EXPECT_EQ(input->titleText->text(), "Please tell us what you think.");
  input->contentsInput->SetText("We love it");
  input->confirmButton->OnComplete();
  ASSERT_TRUE(s.WaitForms(Server::ServerManager::REVIEW_PATH, 1));
  const auto form = s.Forms(Server::ServerManager::REVIEW_PATH)[0];
  EXPECT_EQ(form.at("rate_count"), "3");
  EXPECT_EQ(form.at("text"), "We love it");
  ASSERT_TRUE(s.Run([&] { return PlayerPrefs::GetInt("review_sent") == 1; }));
  s.Frames(30);
  EXPECT_EQ(Toasts(s).back(), "Thank you for your review!");
  EXPECT_NEAR(std::stod(Pref("review_time")), static_cast<double>(engine::Time::UnixSeconds()), 2.0);
  EXPECT_EQ(s.Popups().ActiveCount(), 0) << "the reply closed the settings";
}

// A failed review request: the error toast, nothing stored; a refusing reply
// counts as failed too.
TEST(Home_Review, FailedOrRefusedReviewStoresNothing) {
  for (const char* body : {"", R"({"success": "false", "data": ""})"}) {
    ReviewStage s;
    if (*body) {
      s.samples.Write("review", json::parse(body));
    } else {
      s.server.SetSwitch(Server::ServerManager::REVIEW_PATH, {.status = 500});
    }
    s.Start();
    ReviewStar* stars = s.ReviewFromSettings();
    ASSERT_TRUE(stars);
    stars->onClickStar.Invoke(0);
    ReviewInput* input = s.WaitTop<ReviewInput>();
    ASSERT_TRUE(input);
    input->contentsInput->SetText("hmm");
    input->confirmButton->OnComplete();
    ASSERT_TRUE(s.Run([&] { return !Toasts(s).empty(); })) << body;
    EXPECT_EQ(Toasts(s).back(), "The review could not be sent.\nPlease try again.");
    EXPECT_FALSE(PlayerPrefs::HasKey("review_sent"));
    EXPECT_FALSE(PlayerPrefs::HasKey("review_time"));
  }
}

// The third counted start prompts; 5 stars store the review as sent and open
// the store link, so later starts never prompt (the settings' entry still works).
TEST(Home_Review, FiveStarsFromTheStartPromptOpenTheStore) {
  ReviewStage s;
  PlayerPrefs::SetInt("review_count", 3);
  s.Start();
  ReviewStar* stars = s.WaitTop<ReviewStar>();
  ASSERT_TRUE(stars);
  stars->onClickStar.Invoke(4);
  EXPECT_EQ(PlayerPrefs::GetInt("review_sent"), 1);
  EXPECT_EQ(s.Opened(), std::vector<std::string>{"https://www.example.com/store"});
  s.Frames(30);
  EXPECT_EQ(s.Popups().ActiveCount(), 0);

  HomeScene::_sReviewChecked = false;  // as in a new run of the app
  PlayerPrefs::SetInt("review_count", 6);
  s.home = s.LoadHome();
  s.Frames(30);
  EXPECT_EQ(s.Popups().ActiveCount(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("review_count"), 6) << "no check once the review was sent";
  EXPECT_TRUE(s.ReviewFromSettings());
}

// The review prompt comes on the 3rd to 15th counted start, every third one, and
// not when the reply came from the stored fallback.
TEST(Home_Review, PromptCountsStarts) {
  for (int count : {1, 2, 3, 4, 15, 18}) {
    ReviewStage s;
    PlayerPrefs::SetInt("review_count", count);
    s.Start();
    s.Frames(30);
    EXPECT_EQ(s.Top<ReviewStar>() != nullptr, count % 3 == 0 && count <= 15) << count;
    EXPECT_EQ(PlayerPrefs::GetInt("review_count"), count + 1);
  }
  ReviewStage offline;
  PlayerPrefs::SetInt("review_count", 3);
  offline.server.SetSwitch(Server::ServerManager::INIT_PATH, {.status = 500});
  offline.Start();
  EXPECT_TRUE(Server::ServerManager::Instance()->isUseLocalData);
  offline.Frames(30);
  EXPECT_FALSE(offline.Top<ReviewStar>());
  EXPECT_EQ(PlayerPrefs::GetInt("review_count"), 3);
}

// The consent entry of the settings follows the plugin's answer; the privacy
// entry opens the reply's address in the web view.
TEST(Home_Buttons, SettingsEntries) {
  for (bool required : {false, true}) {
    ReviewStage s({std::string("plugin.gdpr_required=") + (required ? "true" : "false")});
    s.Start();
    Setting* setting = s.OpenSettings();
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->GdprSettingButtonRoot->activeSelf(), required);
    EXPECT_EQ(setting->gdprSettingText->text(), "GDPR");
    setting->privacyButton->OnComplete();
    EXPECT_TRUE(s.Called("openWebView(https://www.example.com/privacy)"));
  }
}

// Back asks whether to leave: its button ends the app, its exit button only
// closes it.
TEST(Home_Buttons, BackAsksBeforeLeaving) {
  ReviewStage s;
  s.Start();
  s.h.Back();
  auto* exit = s.WaitTop<SimpleOneButton>();
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->titleText->text(), "Do you want to quit the game?");
  exit->exitButton->OnComplete();
  s.Frames(30);
  EXPECT_EQ(s.Popups().ActiveCount(), 0);
  EXPECT_FALSE(s.h.engine().QuitRequested());
  s.h.Back();
  exit = s.WaitTop<SimpleOneButton>();
  ASSERT_TRUE(exit);
  exit->confirmButton->OnComplete();
  EXPECT_TRUE(s.h.engine().QuitRequested());
}

// The scene's start: banner hidden, music, narration and ambience, the session
// event and the home's show log; play sounds its button, stops the ambience,
// sends its entry event and loads the intro directly.
TEST(Home_Buttons, StartSoundsAndPlay) {
  ReviewStage s;
  s.Start();
  Sound::Extension& sound = *Sound::SoundManager::Instance()->Extension();
  EXPECT_TRUE(s.Called("hideBannerView()"));
  EXPECT_TRUE(sound.IsPlaying("bgm_home"));
  EXPECT_TRUE(sound.IsPlaying("home_embience"));
  EXPECT_TRUE(s.Sent("session_start_Home"));
  ASSERT_TRUE(s.WaitForms(Server::ServerManager::LOG_SHOW_PATH, 1));
  EXPECT_EQ(s.Forms(Server::ServerManager::LOG_SHOW_PATH)[0].at("home"), "1");
  engine::Transform* play = s.home->playButton->transform();
  s.h.Advance(0.8f);
  EXPECT_LT(play->localScale().x, 0.99f) << "the play button pulses";

  s.home->playButton->Press();
  EXPECT_TRUE(sound.IsPlaying("eff_button_17"));
  EXPECT_FALSE(sound.IsPlaying("home_embience"));
  EXPECT_TRUE(s.Sent("game_entry_home_start"));
  s.Frames(2);
  EXPECT_EQ(s.h.engine().scenes().activeSceneName(), "4.QV_Intro");
}

}  // namespace
}  // namespace Pavix::Module::CommonScene::Test
