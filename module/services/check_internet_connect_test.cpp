#include "module/services/check_internet_connect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/core.h"
#include "module/services/services_test_support.h"

namespace {

using services_testing::StandInHarness;
using Clock = std::chrono::steady_clock;

// A scene object with the check; `connected` counts its event.
struct Probe {
  explicit Probe(StandInHarness& h) : h(h) {
    check = engine::GameObject::Create("Check")->AddComponent<CheckInternetConnect>();
    check->onInternetConnectChecked.AddListener([this] {
      ++connected;
      at = Clock::now();
    });
  }
  // Frames until the event ran or the error line is logged.
  bool RunToEnd(double seconds = 12.0) {
    return h.RunUntil([&] { return connected > 0 || h.log().Contains("SERVICES: no internet connection"); }, seconds);
  }
  std::vector<std::string> Methods(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& r : h.server().RequestsTo(path)) out.push_back(r.value("method", ""));
    return out;
  }
  StandInHarness& h;
  CheckInternetConnect* check = nullptr;
  int connected = 0;
  Clock::time_point at{};
};

TEST(Services_InternetCheck, TheFirstSiteAnsweringEndsTheProbe) {
  StandInHarness h;
  ASSERT_TRUE(h.server().ok()) << h.server().error();
  Probe p(h);
  ASSERT_TRUE(p.RunToEnd());
  EXPECT_EQ(p.connected, 1);
  EXPECT_TRUE(h.log().Contains(CheckInternetConnect::kConnectedLog));
  EXPECT_EQ(p.Methods("/probe/1"), std::vector<std::string>{"HEAD"});
  EXPECT_TRUE(p.Methods("/probe/2").empty()) << "the second site is not asked";
}

TEST(Services_InternetCheck, AFirstSiteSlowerThanFiveSecondsFallsToTheSecond) {
  StandInHarness h;
  ASSERT_TRUE(h.server().SetSwitch("/probe/1", {.delayMs = 6000}));
  const Clock::time_point start = Clock::now();
  Probe p(h);
  ASSERT_TRUE(p.RunToEnd());
  EXPECT_EQ(p.connected, 1);
  const double seconds = std::chrono::duration<double>(p.at - start).count();
  EXPECT_GT(seconds, 4.8);
  EXPECT_LT(seconds, 5.9) << "connected after the 5 s limit, before the slow reply";
  EXPECT_EQ(p.Methods("/probe/2"), std::vector<std::string>{"HEAD"});
  EXPECT_TRUE(h.log().Contains("SERVICES: probe " + h.server().baseUrl() + "/probe/1 failed: Timeout"));
}

TEST(Services_InternetCheck, ErrorStatusesAtBothSitesMeanNoConnection) {
  StandInHarness h;
  ASSERT_TRUE(h.server().SetSwitch("/probe/*", {.status = 503}));
  Probe p(h);
  ASSERT_TRUE(p.RunToEnd());
  EXPECT_EQ(p.connected, 0);
  EXPECT_FALSE(h.log().Contains(CheckInternetConnect::kConnectedLog));
  EXPECT_EQ(p.Methods("/probe/1").size(), 1u);
  EXPECT_EQ(p.Methods("/probe/2").size(), 1u);
}

TEST(Services_InternetCheck, BothSitesDownMeansNoConnection) {
  StandInHarness h({"internet.probe_url_1=http://127.0.0.1:1/probe/1", "internet.probe_url_2=http://127.0.0.1:1/probe/2"});
  Probe p(h);
  ASSERT_TRUE(p.RunToEnd());
  EXPECT_EQ(p.connected, 0);
  EXPECT_TRUE(h.log().Contains("SERVICES: probe http://127.0.0.1:1/probe/2 failed: NetworkError"));
}

TEST(Services_InternetCheck, TheProbeSitesAreSettingsWithTheStandInAsDefault) {
  engine::Harness h(services_testing::Config());
  EXPECT_EQ(CheckInternetConnect::ProbeUrls(),
            (std::vector<std::string>{"http://127.0.0.1:8080/probe/1", "http://127.0.0.1:8080/probe/2"}));
}

}  // namespace
