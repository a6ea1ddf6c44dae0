#include "scenes/home/side_ads.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/button.h"
#include "scenes/home/home_test_support.h"

namespace Pavix::Module::CommonScene::Test {
namespace {

engine::GameObject* Column(HomeStage& s, const std::string& child = "") {
  return s.h.Find(child.empty() ? "Canvas/SideAds" : "Canvas/SideAds/" + child);
}
bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
std::shared_ptr<engine::Sprite> SpriteOf(HomeStage& s, const std::string& child) {
  return Column(s, child)->GetComponent<engine::ui::Image>()->sprite();
}

struct ColumnCase {
  const char* name;
  json useMores;
  int apps;                // apps in the reply after this app's own entry
  bool column, more, video;  // a hidden column finds none of its buttons
  int icons;               // icon slots shown
};

class Home_SideAds : public ::testing::TestWithParam<ColumnCase> {};

// The column by the reply's flags: this app's own entry never takes a slot,
// the slots show the other apps in reply order, the rest are hidden.
TEST_P(Home_SideAds, ShowsItsButtonsByTheReplyFlags) {
  const ColumnCase& c = GetParam();
  HomeStage s;
  json apps = json::array({Entry(kThisApp, 0)});
  for (int i = 0; i < c.apps; ++i) apps.push_back(Entry("com.example.app" + std::to_string(i), i));
  s.SetInit(InitReply({{"use_mores", c.useMores}}, {{"apps", apps}, {"youtube", {{"link", "https://v"}, {"img", ""}}}}));
  ASSERT_TRUE(s.LoadHome());

  EXPECT_EQ(Shown(Column(s)), c.column);
  EXPECT_EQ(Shown(Column(s, "MoreApp")), c.more);
  EXPECT_EQ(Shown(Column(s, "Youtube")), c.video);
  int icons = 0;
  for (int i = 0; i < 4; ++i) icons += Shown(Column(s, "App" + std::to_string(i)));
  EXPECT_EQ(icons, c.icons);
  EXPECT_EQ(s.h.log().Contains("홈화면 좌측 파빅스광고 비활성화"), !c.column);
  // The first shown slot holds the first app that is not this one.
  if (c.icons > 0) {
    Column(s, "App0")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_TRUE(s.Called("moreApp(com.example.app0)"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, Home_SideAds,
    ::testing::Values(ColumnCase{"MoreAndAppsOfSix", {{"youtube", 0}, {"home_apps", 1}, {"more_apps", 1}}, 5, true,
                                 true, false, 4},
                      ColumnCase{"VideoAndTwoApps", {{"youtube", 1}, {"home_apps", 1}, {"more_apps", 0}}, 2, true,
                                 false, true, 2},
                      ColumnCase{"AppsOff", {{"youtube", 1}, {"home_apps", 0}, {"more_apps", 1}}, 3, true, true,
                                 true, 0},
                      ColumnCase{"AllOff", {{"youtube", 0}, {"home_apps", 0}, {"more_apps", 0}}, 3, false, false,
                                 false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A press on an icon or the video button: the store page or the channel through
// the plugin, the entry event and a click log from the home (home 1).
TEST(Home_SideAdsPress, IconAndVideoOpenThroughThePluginAndLogTheClick) {
  HomeStage s;
  s.SetInit(InitReply({{"use_mores", {{"youtube", 1}, {"home_apps", 1}, {"more_apps", 1}}}},
                      {{"apps", {Entry("com.example.a", 1)}},
                       {"youtube", {{"link", "https://www.example.com/channel"}, {"img", ""}}}}));
  ASSERT_TRUE(s.LoadHome());
  Column(s, "App0")->GetComponent<engine::ui::Button>()->Press();
  Column(s, "Youtube")->GetComponent<engine::ui::Button>()->Press();
  EXPECT_TRUE(s.Called("moreApp(com.example.a)"));
  EXPECT_TRUE(s.Called("showYoutube(https://www.example.com/channel)"));
  ASSERT_TRUE(s.WaitForms(Server::ServerManager::LOG_CLICK_PATH, 2));
  const auto clicks = s.Forms(Server::ServerManager::LOG_CLICK_PATH);
  std::set<std::string> packages;  // the two logs may arrive in either order
  for (const auto& form : clicks) {
    packages.insert(form.at("click_package"));
    EXPECT_EQ(form.at("home") + form.at("list") + form.at("banner") + form.at("popup"), "1000");
  }
  EXPECT_EQ(packages, (std::set<std::string>{"com.example.a", "youtube"}));
  EXPECT_TRUE(s.Sent("game_entry_home_ad_app"));
  EXPECT_TRUE(s.Sent("game_entry_home_ad_youtube"));
}

// Pictures: a good address replaces the slot's picture; a failing or empty one
// keeps the scene's, and the button still works.
TEST(Home_SideAdsPress, FailingPictureKeepsTheSceneDefault) {
  HomeStage s;
  s.SetInit(InitReply({{"use_mores", {{"youtube", 1}, {"home_apps", 1}, {"more_apps", 0}}}},
                      {{"apps", {Entry("com.example.good", 1), Entry("com.example.bad", 2, "missing.png")}},
                       {"youtube", {{"link", "https://v"}, {"img", ""}}}}));
  ASSERT_TRUE(s.LoadHome());
  const auto scenePicture = SpriteOf(s, "App1");
  const auto videoPicture = SpriteOf(s, "Youtube");
  ASSERT_TRUE(scenePicture && videoPicture);
  ASSERT_TRUE(s.Run([&] { return SpriteOf(s, "App0") != scenePicture; }));
  ASSERT_TRUE(s.Run([&] { return !s.server.RequestsTo("/images/missing.png").empty(); }));
  s.Frames(30);
  EXPECT_EQ(SpriteOf(s, "App1"), scenePicture);
  EXPECT_EQ(SpriteOf(s, "Youtube"), videoPicture);
  Column(s, "App1")->GetComponent<engine::ui::Button>()->Press();
  EXPECT_TRUE(s.Called("moreApp(com.example.bad)"));
}

// No init reply when the home starts: the column hides and one init request goes
// out; its reply sets the column up.
TEST(Home_SideAdsPress, WithoutAReplyTheColumnWaitsForOneInitRequest) {
  HomeStage s;
  s.samples.Write("init", InitReply({{"use_mores", {{"youtube", 0}, {"home_apps", 0}, {"more_apps", 1}}}}));
  ASSERT_TRUE(s.LoadHome());
  EXPECT_FALSE(Shown(Column(s)));
  ASSERT_TRUE(s.Run([&] { return Shown(Column(s)); }));
  EXPECT_TRUE(Shown(Column(s, "MoreApp")));
  EXPECT_EQ(s.server.RequestsTo(Server::ServerManager::INIT_PATH).size(), 1u);
  EXPECT_TRUE(Server::ServerManager::Instance()->ShowLog());
}

}  // namespace
}  // namespace Pavix::Module::CommonScene::Test
