/*
 * Runs the component against a local server whose replies can be delayed or turned into errors,
 * and against a port where nothing answers. Probe creates the component and counts its event; each
 * scene test then runs frames until that event or the popup appears and reads what the server
 * recorded. The slow-site test measures real time, since the request limit is real time too. The
 * last test only reads the default addresses.
 */
#include "module/services/check_internet_connect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/event_system.h"
#include "module/popup/exception.h"
#include "module/popup/popup_manager.h"
#include "module/services/services_test_support.h"

namespace {

using Pavix::Module::Popup::Exception;
using Pavix::Module::Popup::PopupManager;
using services_testing::StandInHarness;
using Clock = std::chrono::steady_clock;

// Exist is asked first, so Instance is reached only when there is a manager. The cast gives null
// when the top popup is of another type.
Exception* ErrorPopup() { return PopupManager::Exist() ? dynamic_cast<Exception*>(PopupManager::Instance()->Top()) : nullptr; }

// A scene object with the check; `connected` counts its event.
struct Probe {
  // The listener is attached before the test runs any frames, so the event cannot be missed.
  explicit Probe(StandInHarness& h) : h(h) {
    check = engine::GameObject::Create("Check")->AddComponent<CheckInternetConnect>();
    check->onInternetConnectChecked.AddListener([this] {
      ++connected;
      // Taken at the event itself, so frames run afterwards do not add to the measured time.
      at = Clock::now();
    });
  }
  // Frames until the event ran or the error line is logged.
  bool RunToEnd(double seconds = 12.0) {
    // Both outcomes end the wait, so a test must still check which one came. The default of 12
    // seconds leaves room for two full 5 second limits.
    return h.RunUntil([&] { return connected > 0 || ErrorPopup(); }, seconds);
  }
  // Lists the HTTP methods received at one path, in recorded order; an empty list means that the
  // site was not asked.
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
  // The delay is one second beyond the limit, which leaves a gap between giving up at about 5
  // seconds and the slow reply at 6.
  ASSERT_TRUE(h.server().SetSwitch("/probe/1", {.delayMs = 6000}));
  const Clock::time_point start = Clock::now();
  Probe p(h);
  ASSERT_TRUE(p.RunToEnd());
  EXPECT_EQ(p.connected, 1);
  const double seconds = std::chrono::duration<double>(p.at - start).count();
  // The lower bound shows that the first site got its full limit; 4.8 rather than 5 allows a
  // little timing slack.
  EXPECT_GT(seconds, 4.8);
  EXPECT_LT(seconds, 5.9) << "connected after the 5 s limit, before the slow reply";
  EXPECT_EQ(p.Methods("/probe/2"), std::vector<std::string>{"HEAD"});
  EXPECT_TRUE(h.log().Contains("SERVICES: probe " + h.server().baseUrl() + "/probe/1 failed: Timeout"));
}

TEST(Services_InternetCheck, ErrorStatusesAtBothSitesMeanNoConnection) {
  StandInHarness h;
  // The pattern covers both sites. A 503 is an answered request, yet it must count as a failed
  // probe just like no answer.
  ASSERT_TRUE(h.server().SetSwitch("/probe/*", {.status = 503}));
  Probe p(h);
  ASSERT_TRUE(p.RunToEnd());
  EXPECT_EQ(p.connected, 0);
  EXPECT_FALSE(h.log().Contains(CheckInternetConnect::kConnectedLog));
  // One request for each site: a failed site is not tried again.
  EXPECT_EQ(p.Methods("/probe/1").size(), 1u);
  EXPECT_EQ(p.Methods("/probe/2").size(), 1u);
  EXPECT_TRUE(ErrorPopup());
}

// Nothing listens at either site: the internet-error popup with the fallback
// texts, no track, no exit button, and a button that quits the app.
TEST(Services_InternetCheck, BothSitesDownOpenTheErrorPopupWhoseButtonQuits) {
  // Both settings point at a closed port, so the connection itself fails and the log names a
  // NetworkError, not a status.
  StandInHarness h({"internet.probe_url_1=http://127.0.0.1:1/probe/1", "internet.probe_url_2=http://127.0.0.1:1/probe/2"});
  // The tap at the end needs a main camera to turn the button's position into screen coordinates
  // and an event system to deliver the touch.
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
  engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  Probe p(h);
  ASSERT_TRUE(p.RunToEnd());
  EXPECT_EQ(p.connected, 0);
  EXPECT_TRUE(h.log().Contains("SERVICES: probe http://127.0.0.1:1/probe/2 failed: NetworkError"));
  Exception* popup = ErrorPopup();
  ASSERT_TRUE(popup);
  h.harness().Advance(0.4f);  // the opening tween
  EXPECT_EQ(popup->titleText->text(), "Please check your internet connection.");
  EXPECT_EQ(popup->confirmText->text(), "OK");
  EXPECT_EQ(popup->trackNumber, -1);
  EXPECT_FALSE(popup->canRewind);
  ASSERT_TRUE(popup->exitButton);
  EXPECT_FALSE(popup->exitButton->gameObject()->activeSelf()) << "the exit button is hidden";
  // Checked before the tap, so the later true can only come from the button.
  EXPECT_FALSE(h.engine().QuitRequested());

  // The button is tapped where it shows on screen.
  engine::Vector3 corners[4];
  static_cast<engine::ui::RectTransform*>(popup->confirmButton->transform())->GetWorldCorners(corners);
  // Corners 0 and 2 lie on a diagonal, so half their sum is the centre of the button.
  engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
  h.harness().Tap({at.x, at.y});
  EXPECT_TRUE(h.engine().QuitRequested());
  EXPECT_EQ(PopupManager::Instance()->ActiveCount(), 1) << "the button quits; it does not close the popup";
}

TEST(Services_InternetCheck, TheProbeSitesAreSettingsWithTheStandInAsDefault) {
  // No probe addresses are passed in, so ProbeUrls has to fall back to its constants.
  engine::Harness h(services_testing::Config());
  EXPECT_EQ(CheckInternetConnect::ProbeUrls(),
            (std::vector<std::string>{"http://127.0.0.1:8080/probe/1", "http://127.0.0.1:8080/probe/2"}));
}

}  // namespace
