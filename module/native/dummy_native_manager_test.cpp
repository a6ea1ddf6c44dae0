/*
 * Sends requests to the plugin-free bridge, then checks the log, the address opener and the
 * recorder of plugin calls.
 */
#include <gtest/gtest.h>

#include "engine/device/url_opener.h"
#include "module/native/dummy_native_manager.h"
#include "module/native/native_test_support.h"

using namespace engine;

namespace Pavix::Module::Test {

TEST(Module_DummyNativeManager, LogsEveryRequestAndAnswersNothing) {
  Harness h(NativeHarnessConfig());
  auto* d = GameObject::Create("Stand-in")->AddComponent<Native::DummyNativeManager>();
  // Drops calls recorded so far, so the empty check at the end speaks only for the requests below.
  Bridge().ClearCalls();
  int closed = 0;
  d->InterstitialAd("on", [&] { ++closed; });
  // No frame is stepped since the request, so a count of 1 shows that the callback ran inside the
  // call.
  EXPECT_EQ(closed, 1);
  d->BannerAd("on");
  d->MoreApp("com.other.app");
  d->ShowYoutube("https://video.example/channel");
  d->OpenWebAppView("https://example.org/app");
  d->SetLocalPush("k", "t", "c", 60, 30, false);
  d->ShowIntroVideo();
  d->PopupApp("123");
  d->OpenWebView("https://example.org/terms");
  // Matched by text, so a change of wording in the manager must be repeated here. In some lines
  // the argument follows the brackets, in others it stands inside them.
  for (const char* line : {"DummyNativeManager - InterstitialAd() on", "DummyNativeManager - BannerAd() on",
                           "DummyNativeManager - MoreApp() com.other.app",
                           "DummyNativeManager - ShowYoutube(https://video.example/channel)",
                           "DummyNativeManager - OpenWebAppView(https://example.org/app)",
                           "DummyNativeManager - SetLocalPush()", "DummyNativeManager - ShowIntroVideo()",
                           "DummyNativeManager - PopupApp(123)", "DummyNativeManager - OpenWebView() https://example.org/terms"})
    EXPECT_TRUE(h.log().Contains(line)) << line;
  // An ASSERT, because the next check takes back() of the records, which needs at least one.
  ASSERT_FALSE(h.engine().Get<UrlOpener>().records().empty());
  EXPECT_EQ(h.engine().Get<UrlOpener>().records().back().url, "https://example.org/terms");
  EXPECT_EQ(d->GetVersionCode(), 0);
  EXPECT_EQ(d->GetBannerHeight(), 0.0f);
  EXPECT_FALSE(d->IsShowConsentForm());
  EXPECT_FALSE(d->IsGdprSettingRequired());
  EXPECT_TRUE(Bridge().calls().empty());  // no plugin is touched
}

}  // namespace Pavix::Module::Test
