/*
 * Drives the home screen through its chain of start popups and checks the rules that decide
 * whether each popup is due. The Home_StartChain tests load the scene against the local server and
 * answer each popup through its buttons, while the rule tests question a HomeScene that never
 * starts. Both work from two pieces of shared state: the init reply held by the server client and
 * the stored preferences. So SetInit and any preset preference must come before LoadHome or the
 * rule call that reads them.
 */
#include "scenes/home/home_scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/time.h"
#include "module/popup/advertisement.h"
#include "module/popup/affiliate.h"
#include "module/popup/review_star.h"
#include "module/popup/simple_one_button.h"
#include "scenes/home/home_test_support.h"

namespace Pavix::Module::CommonScene::Test {
namespace {

using engine::PlayerPrefs;
using Module::Popup::Advertisement;
using Module::Popup::Affiliate;
using Module::Popup::ReviewStar;
using Module::Popup::Scripts::Types::SimpleOneButton;

const json kColumnOff = {{"youtube", 0}, {"home_apps", 0}, {"more_apps", 0}};

// Base reply in which every step is due on empty preferences; tests copy it and erase or change
// single keys. Intervals are in milliseconds. The values differ on purpose of telling keys apart:
// fix_date 5 turns up in affilate_reset_time_key_e1 and reset_popup 7 in popup_appear_key.
json ChainInit() {
  return {{"use_mores", kColumnOff},
          {"notice_info", {{"tbl_key", "n1"}, {"text", "Hello from the server"}, {"interval", 60000}}},
          {"event_info",
           {{{"tbl_key", "e1"}, {"event_name", "spring"}, {"interval", 60000},
             {"event_link", "https://www.example.com/spring"}, {"img_url", "{{base_url}}/images/event.png"},
             {"btn_text", "Join"}, {"fix_date", 5}}}},
          {"use_popup", 1}, {"reset_popup", 7}, {"store_link", "https://www.example.com/store"}};
}

// The order separates two rules. The two invalid entries come first, then c, so c is the first
// valid entry although a has the smallest view order.
json PromoEntries() {
  json c = Entry("com.example.c", 3, "popup_app.png"), a = Entry("com.example.a", 1, "popup_app.png"),
       b = Entry("com.example.b", 2, "popup_app.png");
  // Entry() sets fix_date 1, so a stored 11 can only have come from c.
  c["fix_date"] = 11;
  return json::array({Entry(kThisApp, 0, "popup_app.png"), Entry("", 0, "popup_app.png"), c, a, b});
}

// First start ever, with the review due: notice, the affiliate event, one
// cross-promotion popup (the smallest view order), the review stars, in that
// order, each writing its keys; the touch block covers the steps before the
// review. Entering the home again in the same run shows nothing.
TEST(Home_StartChain, RunsItsStepsInOrderWithTheirKeys) {
  HomeStage s;
  s.SetInit(InitReply(ChainInit(), {{"popup", PromoEntries()}}));
  // Must be stored before the scene loads. From 3 the review step shows the stars and raises the
  // count to 4.
  PlayerPrefs::SetInt("review_count", 3);
  HomeScene* home = s.LoadHome();
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->hiddenBlock->activeSelf());

  auto* notice = s.WaitTop<SimpleOneButton>();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->titleText->text(), "Hello from the server");
  EXPECT_EQ(notice->confirmText->text(), "OK");
  EXPECT_FALSE(notice->exitButton->gameObject()->activeSelf());
  // The tolerance covers the time from the popup's opening to this check, including the 30 frames
  // WaitTop runs after finding it.
  EXPECT_NEAR(std::stod(Pref("notice_time")), static_cast<double>(engine::Time::UnixMillis()), 2000.0)
      << "now, when it opened";
  notice->confirmButton->OnComplete();

  auto* event = s.WaitTop<Affiliate>();
  ASSERT_TRUE(event);
  // The event's keys end in its tbl_key, here e1, and are already written while its popup is on
  // top. Pref answers "(none)" for a missing key.
  EXPECT_EQ(Pref("affilate_reset_time_key_e1"), "5");
  EXPECT_NE(Pref("affilate_last_show_time_e1"), "(none)");
  EXPECT_TRUE(event->affiliateImage->sprite()) << "the event's picture";
  EXPECT_EQ(event->confirmText->text(), "Join");
  event->confirmButton->OnComplete();
  // Compares the whole list, so an address opened by an earlier step would fail here too.
  EXPECT_EQ(s.Opened(), std::vector<std::string>{"https://www.example.com/spring"});

  auto* promo = s.WaitTop<Advertisement>();
  ASSERT_TRUE(promo);
  EXPECT_EQ(promo->titleText->text(), "Text com.example.a");
  EXPECT_EQ(promo->confirmText->text(), "Go to Store");
  EXPECT_EQ(Pref("popup_reset_time_info"), "11");  // the first valid entry's fix_date
  EXPECT_EQ(Pref("popup_appear_key"), "7");
  EXPECT_EQ(PlayerPrefs::GetInt("popup_prev_idx"), 1);
  EXPECT_TRUE(home->hiddenBlock->activeSelf());
  promo->exitButton->OnComplete();

  ASSERT_TRUE(s.WaitTop<ReviewStar>());
  EXPECT_FALSE(home->hiddenBlock->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("review_count"), 4);
  EXPECT_TRUE(s.Sent("game_entry_popup_close"));
  ASSERT_TRUE(s.WaitForms(Server::ServerManager::LOG_EVENT_PATH, 2));
  // A set, because the show and click logs may arrive in either order.
  std::set<std::string> events;
  for (const auto& f : s.Forms(Server::ServerManager::LOG_EVENT_PATH)) events.insert(f.at("event_name") + " " + f.at("type"));
  EXPECT_EQ(events, (std::set<std::string>{"spring show", "spring click"}));
  // Other show logs can be posted to the same path, so the wait looks for the one with this
  // popup's fields.
  ASSERT_TRUE(s.Run([&] {
    for (const auto& f : s.Forms(Server::ServerManager::LOG_SHOW_PATH))
      if (f.at("popup") == "1" && f.at("popup_package") == "com.example.a") return true;
    return false;
  }));
  // Removes the review stars, so that the count of 0 below speaks for the second entry alone.
  s.Popups().DestroyPopup();

  s.h.Advance(5.0f);  // within every interval
  home = s.LoadHome();
  // The condition is never true, so this runs for the whole second and gives a wrongly due popup
  // time to appear.
  s.Run([] { return false; }, 1.0);
  EXPECT_EQ(s.Popups().ActiveCount(), 0);
  EXPECT_FALSE(home->hiddenBlock->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("review_count"), 4) << "one review check per run";
}

// The cross-promotion popup's store button; an image that fails skips the popup.
TEST(Home_StartChain, PromoStoreButtonAndAFailedPicture) {
  HomeStage s;
  json init = ChainInit();
  // Without these two blocks the promotion is the first popup of the chain.
  init.erase("notice_info");
  init.erase("event_info");
  json entries = PromoEntries();
  s.SetInit(InitReply(init, {{"popup", entries}}));
  s.LoadHome();
  auto* promo = s.WaitTop<Advertisement>();
  ASSERT_TRUE(promo);
  promo->confirmButton->OnComplete();
  // Called compares the method name and its first argument only.
  EXPECT_TRUE(s.Called("showAppPage(com.example.a)"));
  EXPECT_TRUE(s.Sent("game_entry_popup_store"));
  ASSERT_TRUE(s.Run([&] {
    for (const auto& f : s.Forms(Server::ServerManager::LOG_CLICK_PATH))
      if (f.at("popup") == "1" && f.at("click_package") == "com.example.a") return true;
    return false;
  }));

  // A new reset value makes it due again; the next entry's picture fails.
  for (auto& e : entries) e["img_url"] = "{{base_url}}/images/missing.png";
  // The first part stored 7 in popup_appear_key, so 8 differs from it and the promotion is due
  // again.
  init["reset_popup"] = 8;
  s.SetInit(InitReply(init, {{"popup", entries}}));
  HomeScene* home = s.LoadHome();
  // Waiting for the request first proves the step was reached; otherwise an empty popup list could
  // just mean it was too early.
  ASSERT_TRUE(s.Run([&] { return !s.server.RequestsTo("/images/missing.png").empty(); }));
  s.Run([] { return false; }, 0.5);
  EXPECT_EQ(s.Popups().ActiveCount(), 0);
  // The new value is stored although no popup appeared, so the same reply does not make the
  // promotion due again.
  EXPECT_EQ(Pref("popup_appear_key"), "8");
  EXPECT_FALSE(home->hiddenBlock->activeSelf()) << "the chain went on to the review step";
}

// A picture that arrives after play was pressed ends the chain: no popup.
TEST(Home_StartChain, PlayBeforeThePromoPictureEndsTheChain) {
  HomeStage s;
  json init = ChainInit();
  init.erase("notice_info");
  init.erase("event_info");
  s.SetInit(InitReply(init, {{"popup", PromoEntries()}}));
  // The 400 ms delay keeps the picture pending while play is pressed; the one-second run below
  // outlasts it, so the late answer falls inside the test.
  s.server.SetSwitch("/images/popup_app.png", {.delayMs = 400});
  HomeScene* home = s.LoadHome();
  home->OnButtonPlay();
  EXPECT_TRUE(s.Sent("game_entry_home_start"));
  s.Run([] { return false; }, 1.0);
  EXPECT_EQ(s.h.engine().scenes().activeSceneName(), "4.QV_Intro");
  EXPECT_EQ(s.Popups().ActiveCount(), 0);
}

// The rules of the steps, on a held reply, without running the chain.
struct RulesStage : HomeStage {
  HomeScene* Probe() {
    // The object is switched off before the component is added, since a running chain would change
    // the very keys these tests read.
    engine::GameObject* go = engine::GameObject::Create("Probe");
    go->SetActive(false);  // never started: only its rules are asked
    return go->AddComponent<HomeScene>();
  }
};

struct AffiliateCase {
  const char* name;
  const char* storedReset;   // nullptr: none
  int64_t lastShownAgoMs;    // -1: none stored
  bool due;
  // Whether the key is absent afterwards, which also holds when it was never stored.
  bool lastShowDeleted;
};

class Home_AffiliateRule : public ::testing::TestWithParam<AffiliateCase> {};

TEST_P(Home_AffiliateRule, DueByFixDateAndInterval) {
  const AffiliateCase& c = GetParam();
  RulesStage s;
  s.SetInit(InitReply(ChainInit()));
  if (c.storedReset) PlayerPrefs::SetString("affilate_reset_time_key_e1", c.storedReset);
  const int64_t now = engine::Time::UnixMillis();
  if (c.lastShownAgoMs >= 0)
    PlayerPrefs::SetString("affilate_last_show_time_e1", std::to_string(now - c.lastShownAgoMs));
  // The call is more than a question: it stores the current fix_date and may delete the last show
  // time, which the checks below read.
  const auto list = s.Probe()->GetShowAffiliateList();
  EXPECT_EQ(list.size(), c.due ? 1u : 0u);
  EXPECT_EQ(Pref("affilate_reset_time_key_e1"), "5");
  EXPECT_EQ(!PlayerPrefs::HasKey("affilate_last_show_time_e1"), c.lastShowDeleted);
}

// A stored fix_date other than 5, or none, makes the event due whatever the show time: "4" is due
// even 10 ms after a show, and that time is deleted. With "5" stored the interval decides: 30000
// ms is too soon, 60001 exceeds 60000, and a missing show time is not due.
INSTANTIATE_TEST_SUITE_P(
    Cases, Home_AffiliateRule,
    ::testing::Values(AffiliateCase{"New", nullptr, -1, true, true},
                      AffiliateCase{"SeenNoShowTime", "5", -1, false, true},
                      AffiliateCase{"SeenRecently", "5", 30000, false, false},
                      AffiliateCase{"IntervalOver", "5", 60001, true, false},
                      AffiliateCase{"FixDateChanged", "4", 10, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The notice: due when its interval has passed since it was last shown and it
// has a key.
TEST(Home_StartRules, NoticeIsDueAfterItsInterval) {
  RulesStage s;
  s.SetInit(InitReply(ChainInit()));
  HomeScene* probe = s.Probe();
  const int64_t now = engine::Time::UnixMillis();
  EXPECT_TRUE(probe->IsShowNoticePopup()) << "first start: notice_time reads 0";
  // The comparison is strict: exactly 60000 ms is not yet due, 60001 is.
  PlayerPrefs::SetString("notice_time", std::to_string(now - 60000));
  EXPECT_FALSE(probe->IsShowNoticePopup());
  PlayerPrefs::SetString("notice_time", std::to_string(now - 60001));
  EXPECT_TRUE(probe->IsShowNoticePopup());
  PlayerPrefs::SetString("notice_time", "garbage");
  EXPECT_TRUE(probe->IsShowNoticePopup()) << "a stored text that is no time reads as the default";
  json init = ChainInit();
  // notice_time still holds the unreadable text that counted as due above, so the empty key alone
  // turns the answer to false.
  init["notice_info"]["tbl_key"] = "";
  s.SetInit(InitReply(init));
  EXPECT_FALSE(probe->IsShowNoticePopup());
}

// Entries with view orders 3, 1, 2 rotate 1, 2, 3, 1; this app and empty
// packages are never valid; a change of the first valid entry's fix_date starts
// again at the smallest view order and makes the popup due again.
TEST(Home_StartRules, PromoEntriesRotateAndRestartOnANewFixDate) {
  RulesStage s;
  json entries = PromoEntries();
  s.SetInit(InitReply(ChainInit(), {{"popup", entries}}));
  HomeScene* probe = s.Probe();
  std::vector<std::string> shown;
  // GetProperPopupInfo moves the rotation on with each call. Repeating CheckPopUpResetTime with an
  // unchanged fix_date of 11 leaves the rotation where it is.
  for (int i = 0; i < 4; ++i) {
    probe->CheckPopUpResetTime();
    shown.push_back(probe->GetProperPopupInfo(probe->GetValidPavixAppPopupList()).package_name);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"com.example.a", "com.example.b", "com.example.c", "com.example.a"}));
  EXPECT_EQ(probe->GetValidPavixAppPopupList().size(), 3u);

  // Equal to the reply's reset_popup, which means already shown for this value.
  PlayerPrefs::SetString("popup_appear_key", "7");
  EXPECT_FALSE(probe->IsTimeToShowPavixApp());
  // Index 2 is c, the first valid entry; changing a or b would not test the restart.
  entries[2]["fix_date"] = 12;
  s.SetInit(InitReply(ChainInit(), {{"popup", entries}}));
  // Has to run before the due check, because this call notices that 12 differs from the stored 11.
  probe->CheckPopUpResetTime();
  EXPECT_TRUE(probe->IsTimeToShowPavixApp());
  EXPECT_EQ(Pref("popup_reset_time_info"), "12");
  // The last one shown was a, so plain rotation would give b; getting a again proves the restart.
  EXPECT_EQ(probe->GetProperPopupInfo(probe->GetValidPavixAppPopupList()).package_name, "com.example.a");
}

}  // namespace
}  // namespace Pavix::Module::CommonScene::Test
