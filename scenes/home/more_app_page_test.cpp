#include "scenes/home/more_app_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/button.h"
#include "scenes/home/home_test_support.h"

namespace Pavix::Module::CommonScene::Test {
namespace {

using ::MoreApp::LoopBanner;
using ::MoreApp::MoreAppPage;

const std::string kContent = "Canvas/MoreAppPage/RootScroll/Viewport/Content/";
const json kMoreOn = {{"youtube", 0}, {"home_apps", 0}, {"more_apps", 1}};

json Page(json apps, const std::string& lastKey, json banners = json::array()) {
  return {{"success", "true"},
          {"data", {{"last_key", lastKey}, {"apps", apps}, {"use_banner", banners.empty() ? 0 : 1},
                    {"banners", banners}, {"web_site", "https://www.example.com/maker"}}}};
}
// `n` apps whose view orders run backwards from `firstOrder`, this app among them.
json Apps(int n, int firstOrder, const std::string& prefix) {
  json apps = json::array({Entry(kThisApp, 0)});
  for (int i = 0; i < n; ++i) apps.push_back(Entry(prefix + std::to_string(i), firstOrder - i));
  return apps;
}

struct PageStage : HomeStage {
  MoreAppPage* page() { return engine::FindObjectOfType<MoreAppPage>(true); }
  LoopBanner* banner() { return page()->loopBanner.Get(); }
  // Opens the page from the side column and waits for it.
  MoreAppPage* Open() {
    h.Find("Canvas/SideAds/MoreApp")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_TRUE(Run([&] { return page()->gameObject()->activeSelf() && !page()->_waitInitResponse; }));
    Frames(2);
    return page();
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> names;
    for (const auto& r : page()->appList->appList)
      if (r) names.push_back(r->name());
    return names;
  }
  std::vector<std::pair<std::string, float>> Banners() {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& b : banner()->bannerList) out.emplace_back(b->gameObject()->name(), b->anchoredPosition().x);
    return out;
  }
  int DotsShown() {
    int n = 0;
    for (const auto& t : page()->dotNavigation->_toggleList) n += t && t->gameObject()->activeSelf();
    return n;
  }
  int LitDot() {
    const auto& dots = page()->dotNavigation->_toggleList;
    for (size_t i = 0; i < dots.size(); ++i)
      if (dots[i]->isOn()) return static_cast<int>(i);
    return -1;
  }
  // Scrolls the root view so that the list's end is `left` units below the view's top.
  void ScrollToEnd(float left) {
    engine::ui::RectTransform* content = page()->rootScroll->content.Get();
    content->SetAnchoredPosition({0, content->rect().height - left});
  }
};

// The first page: the show logs, the carousel without this app (one banner
// waiting on the left), a dot per distinct banner, the rows sorted by view order;
// paging 20 at a time as the end comes near; the footer and no request after the
// last page; close empties the page, and the next open asks again.
TEST(Home_MoreAppPage, BannersDotsListPagingAndFooter) {
  PageStage s;
  s.SetInit(InitReply({{"use_mores", kMoreOn}}));
  s.samples.Write("more_app_0", Page(Apps(20, 40, "com.example.first"), "p2",
                                     {Entry(kThisApp, 0), Entry("com.example.a", 1), Entry("com.example.b", 2),
                                      Entry("com.example.c", 3)}));
  s.samples.Write("more_app_p2", Page(Apps(5, 10, "com.example.second"), ""));
  ASSERT_TRUE(s.LoadHome());
  MoreAppPage* page = s.Open();

  auto requests = s.Forms(Server::ServerManager::MORE_APP_PATH);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].at("count"), "20");
  EXPECT_EQ(requests[0].at("last_key"), "0");
  ASSERT_TRUE(s.WaitForms(Server::ServerManager::LOG_SHOW_PATH, 3));  // the home's, the page's, its banners'
  std::multiset<std::string> shows;
  for (const auto& f : s.Forms(Server::ServerManager::LOG_SHOW_PATH))
    shows.insert(f.at("home") + f.at("list") + f.at("banner") + f.at("popup") + f.at("popup_package"));
  EXPECT_EQ(shows, (std::multiset<std::string>{"1000", "0100", "0110"}));

  EXPECT_EQ(s.Banners(), (std::vector<std::pair<std::string, float>>{
                             {"com.example.c", -782.0f}, {"com.example.a", 0.0f}, {"com.example.b", 782.0f}}));
  EXPECT_EQ(s.DotsShown(), 3);
  EXPECT_EQ(s.LitDot(), 0);
  std::vector<std::string> rows = s.Rows();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front(), "com.example.first19");  // view order 21, the smallest
  EXPECT_EQ(rows.back(), "com.example.first0");
  EXPECT_FALSE(page->footer->activeSelf());

  s.ScrollToEnd(2000);  // not near enough yet
  s.Frames(5);
  EXPECT_EQ(s.Forms(Server::ServerManager::MORE_APP_PATH).size(), 1u);
  s.ScrollToEnd(1300);
  ASSERT_TRUE(s.Run([&] { return s.Rows().size() == 25u; }));
  requests = s.Forms(Server::ServerManager::MORE_APP_PATH);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].at("last_key"), "p2");
  EXPECT_EQ(requests[1].at("count"), "20");
  rows = s.Rows();
  EXPECT_EQ(rows[19], "com.example.first0");
  EXPECT_EQ(rows[20], "com.example.second4");  // the second page sorted by itself, below the first
  EXPECT_EQ(rows[24], "com.example.second0");

  s.ScrollToEnd(1300);
  ASSERT_TRUE(s.Run([&] { return page->footer->activeSelf(); }));
  s.Frames(10);
  EXPECT_EQ(s.Forms(Server::ServerManager::MORE_APP_PATH).size(), 2u) << "an empty key sends nothing";

  page->closeButton->OnComplete();
  s.Frames(2);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  EXPECT_TRUE(s.banner()->bannerList.empty());
  EXPECT_TRUE(page->appList->appList.empty());
  EXPECT_TRUE(page->dotNavigation->_toggleList.empty());
  EXPECT_FLOAT_EQ(page->rootScroll->content->anchoredPosition().y, 0.0f);
  s.Open();
  EXPECT_EQ(s.Forms(Server::ServerManager::MORE_APP_PATH).size(), 3u);
  EXPECT_FALSE(page->footer->activeSelf());
  EXPECT_EQ(s.Rows().size(), 20u);
}

// A press on a banner, a row or the logo: the store page (or the maker's site in
// the web app view), the entry event and the click log of its place.
TEST(Home_MoreAppPage, PressesOpenThroughThePluginAndLogTheirPlace) {
  PageStage s;
  s.SetInit(InitReply({{"use_mores", kMoreOn}}));
  s.samples.Write("more_app_0", Page({Entry("com.example.row", 1)}, "", {Entry("com.example.ban", 1)}));
  ASSERT_TRUE(s.LoadHome());
  MoreAppPage* page = s.Open();
  s.banner()->bannerList.front()->GetComponent<engine::ui::Button>()->Press();
  page->appList->appList.front()->GetComponent<engine::ui::Button>()->Press();
  page->pavixLogo->Press();
  EXPECT_TRUE(s.Called("moreApp(com.example.ban)"));
  EXPECT_TRUE(s.Called("moreApp(com.example.row)"));
  EXPECT_TRUE(s.Called("openWebAppView(https://www.example.com/maker)"));
  EXPECT_TRUE(s.Sent("game_entry_moreapp_banner"));
  EXPECT_TRUE(s.Sent("game_entry_moreapp_list"));
  ASSERT_TRUE(s.WaitForms(Server::ServerManager::LOG_CLICK_PATH, 2));
  std::set<std::string> clicks;
  for (const auto& f : s.Forms(Server::ServerManager::LOG_CLICK_PATH))
    clicks.insert(f.at("home") + f.at("list") + f.at("banner") + f.at("popup") + " " + f.at("click_package"));
  EXPECT_EQ(clicks, (std::set<std::string>{"0010 com.example.ban", "0100 com.example.row"}));
}

// Dragging the banners 400 units left wraps the left banner to the right end;
// the release settles on page 1 and lights dot 1.
TEST(Home_MoreAppPage, DragWrapsAndSettlesOnTheNextPage) {
  PageStage s;
  s.SetInit(InitReply({{"use_mores", kMoreOn}}));
  s.samples.Write("more_app_0", Page({Entry("com.example.row", 1)}, "",
                                     {Entry("com.example.a", 1), Entry("com.example.b", 2), Entry("com.example.c", 3)}));
  ASSERT_TRUE(s.LoadHome());
  s.Open();
  s.h.Drag({900, 410}, {450, 410}, 0.5f, false);
  EXPECT_EQ(s.Banners().back(), (std::pair<std::string, float>{"com.example.c", 1564.0f}));
  EXPECT_TRUE(s.banner()->isDraging());
  s.h.Release({450, 410});
  s.h.Advance(2.0f);
  EXPECT_FLOAT_EQ(s.banner()->targetScroll->content->anchoredPosition().x, -782.0f);
  EXPECT_EQ(s.banner()->currentPage, 1);
  EXPECT_EQ(s.LitDot(), 1);
}

struct CarouselCase {
  const char* name;
  std::vector<std::string> packages;  // distinct banners of the reply, this app as kThisApp
  std::vector<std::string> shown;     // bannerList left to right
  int dots;
  bool scrolls;
};

class Home_Carousel : public ::testing::TestWithParam<CarouselCase> {};

// How many banners and dots a reply makes, and whether the row scrolls.
TEST_P(Home_Carousel, BannersAndDotsByTheDistinctBanners) {
  const CarouselCase& c = GetParam();
  PageStage s;
  ASSERT_TRUE(s.LoadHome());
  auto reply = std::make_shared<Server::MoreAppResponse>();
  reply->data.emplace();
  reply->data->use_banner = 1;
  for (const std::string& p : c.packages) {
    Server::Banner b;
    b.package_name = p;
    reply->data->banners.push_back(b);
  }
  MoreAppPage* page = s.page();
  page->Show(reply);
  s.Frames(2);
  std::vector<std::string> shown;
  for (const auto& [name, x] : s.Banners()) shown.push_back(name);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(s.DotsShown(), c.dots);
  EXPECT_EQ(s.banner()->targetScroll->horizontal, c.scrolls);
  if (c.shown.size() == 1) {
    EXPECT_FLOAT_EQ(s.Banners()[0].second, 0.0f);
  }
  if (c.dots == 2) {  // A, B, A, B: the page alternates as the row turns
    engine::ui::RectTransform* content = s.banner()->targetScroll->content.Get();
    std::vector<int> pages;
    for (int step = 1; step <= 3; ++step) {
      content->SetAnchoredPosition({-782.0f * static_cast<float>(step), 0});
      s.Frames(1);
      pages.push_back(s.banner()->currentPage);
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 0, 1}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, Home_Carousel,
    ::testing::Values(CarouselCase{"Two", {"a", "b"}, {"b", "a", "b", "a"}, 2, true},
                      CarouselCase{"One", {"a", kThisApp}, {"a"}, 1, false},
                      CarouselCase{"OnlyThisApp", {kThisApp}, {}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A first page without reply shows the page with the carousel and dots hidden;
// a further page without data stops paging.
TEST(Home_MoreAppPage, MissingRepliesHideTheCarouselAndStopPaging) {
  PageStage s;
  s.SetInit(InitReply({{"use_mores", kMoreOn}}));
  s.server.SetSwitch(Server::ServerManager::MORE_APP_PATH,
                     {.status = 404, .body = std::string(R"({"data": "request app is not found"})")});
  ASSERT_TRUE(s.LoadHome());
  MoreAppPage* page = s.Open();
  EXPECT_FALSE(Server::ServerManager::Instance()->moreAppResponse());
  EXPECT_FALSE(page->loopBanner->gameObject()->activeSelf());
  EXPECT_FALSE(page->dotNavigation->gameObject()->activeSelf());
  EXPECT_TRUE(s.Rows().empty());

  page->closeButton->OnComplete();
  s.server.ClearSwitches();
  s.samples.Write("more_app_0", Page(Apps(3, 3, "com.example.x"), "p2"));
  s.samples.Write("more_app_p2", json::parse(R"({"success": "true"})"));
  s.Open();  // three rows: the end is near at once
  ASSERT_TRUE(s.WaitForms(Server::ServerManager::MORE_APP_PATH, 3));
  s.Frames(30);
  s.ScrollToEnd(90);
  s.Frames(10);
  EXPECT_TRUE(page->_waitMoreResponse) << "paging stopped";
  EXPECT_EQ(s.Forms(Server::ServerManager::MORE_APP_PATH).size(), 3u);
  EXPECT_EQ(s.Rows().size(), 3u);
  EXPECT_FALSE(page->footer->activeSelf());
}

// A further page that names its own key as the next one (the stored fallback
// repeats its page) would be appended for ever: the list ends with the footer.
TEST(Home_MoreAppPage, APageThatNamesItselfEndsTheList) {
  PageStage s;
  s.SetInit(InitReply({{"use_mores", kMoreOn}}));
  s.samples.Write("more_app_0", Page(Apps(3, 3, "com.example.x"), "p2"));
  s.samples.Write("more_app_p2", Page(Apps(3, 3, "com.example.x"), "p2"));
  ASSERT_TRUE(s.LoadHome());
  MoreAppPage* page = s.Open();
  ASSERT_TRUE(s.Run([&] { return page->footer->activeSelf(); }));
  s.Frames(10);
  EXPECT_EQ(s.Rows().size(), 3u);
  EXPECT_EQ(s.Forms(Server::ServerManager::MORE_APP_PATH).size(), 2u);
  EXPECT_TRUE(s.h.log().Contains("names itself again"));
}

}  // namespace
}  // namespace Pavix::Module::CommonScene::Test
