/*
 * End-to-end tests of the sound, server, native, localize, input and back key samples. Each loads
 * its sample scene in a Harness, then presses buttons, moves the pointer or starts a routine, and
 * lets time pass. Results are read from what the engine and its helpers record: plays, log lines,
 * plugin calls, object states and the requests a local server received. Plays and log lines pile
 * up within a Harness, so some checks are running totals or compare with a count taken before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/net/net_test_support.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "module/input/input_manager.h"
#include "module/input/user_input.h"
#include "module/native/native_manager.h"
#include "module/native/native_test_support.h"
#include "module/samples/localize_sample_scene.h"
#include "module/samples/server_sample_scene.h"
#include "module/samples/samples_test_support.h"
#include "module/server/server_manager.h"
#include "module/sound/sound_manager.h"
#include "tools/server/test_server.h"

using namespace engine;

namespace Pavix::Module::Test {

namespace {

// The ASSERT leaves only this helper: after a missing path the test itself goes on, marked as
// failed.
void Click(const std::string& path) {
  GameObject* go = GameObject::Find(path);
  ASSERT_NE(go, nullptr) << path;
  go->GetComponent<ui::Button>()->Press();
}

int Plays(const std::string& clip) {
  int n = 0;
  for (const PlayRecord& r : AudioSystem::Current()->played()) n += r.clip == clip;
  return n;
}

bool Shown(const char* path) {
  GameObject* go = GameObject::Find(path);
  return go && go->activeSelf();
}

}  // namespace

// The scene's own sheet becomes current; the interval loop goes on through the
// plain effect stop and ends only by its own stop.
TEST(Samples_Sound, TheIntervalLoopOutlivesStopEffect) {
  Harness h(SamplesConfig());
  ASSERT_TRUE(h.LoadScene("Sample_Sound"));
  ASSERT_NE(Sound::SoundManager::Instance()->GetSoundSourceByKey("sample_eff_interval"), nullptr);
  Click("Canvas/OnPlayEffectLoopWithInterval");
  h.Advance(2.6f);  // a 0.4 s clip and 0.8 s between plays: three starts
  EXPECT_EQ(Plays("eff_demo_pop2"), 3);
  Click("Canvas/OnStopEffect");
  // Starts fall every 1.2 s (0.4 + 0.8): at 0, 1.2 and 2.4 s before the stop at 2.6 s. The fourth
  // comes at 3.6 s, before this step ends at 3.8 s.
  h.Advance(1.2f);
  EXPECT_EQ(Plays("eff_demo_pop2"), 4);
  Click("Canvas/OnStopEffectLoopWithInterval");
  // Runs to 6.8 s, past the starts at 4.8 and 6.0 s that a loop still running would have made.
  h.Advance(3.0f);
  EXPECT_EQ(Plays("eff_demo_pop2"), 4);
  Click("Canvas/OnStarEffect");
  Click("Canvas/OnStartUI");
  h.Step(2);
  EXPECT_EQ(Plays("eff_demo_pop1"), 1);
  EXPECT_EQ(Plays("ui_demo_click"), 1);
}

// The server sample against the local stand-in: the init reply's success text,
// and the paging routine that ends after the second page, also when the server
// drops the second request and the cached first page comes back.
TEST(Samples_Server, InitLogAndPagingEndsAfterTwoRequests) {
  for (bool downAfterFirst : {false, true}) {
    SCOPED_TRACE(downAfterFirst ? "server down after the first page" : "server up");
    // Declared before the Harness, so it is destroyed after it and is still there while the engine
    // shuts down.
    qvtools::TestServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    HarnessConfig c = SamplesConfig();
    c.settings.push_back("server.base_url=" + server.baseUrl());
    Harness h(c);
    ASSERT_TRUE(h.LoadScene("Sample_Server"));
    ASSERT_TRUE(engine::testing::RunUntil(h.engine(), [&] { return h.log().Contains("@: ") || h.log().Count("true") > 0; }));
    EXPECT_TRUE(Server::ServerManager::Instance()->ShowLog());
    EXPECT_EQ(h.log().Count("init response == null"), 0);

    const std::string path = Server::ServerManager::MORE_APP_PATH;
    // The delay keeps the first reply waiting while the test sees its request arrive and switches
    // the path to closing connections. The first page then still comes through, and the second
    // request is the one dropped.
    if (downAfterFirst) server.SetSwitch(path, {.delayMs = 300});
    auto* sample = DirectorOf<Server::SampleScene>();
    ASSERT_NE(sample, nullptr);
    sample->StartCoroutine(sample->CMoreAppAutoLastKeyRequestTest(20));
    if (downAfterFirst) {
      ASSERT_TRUE(engine::testing::RunUntil(h.engine(), [&] { return server.RequestsTo(path).size() == 1; }));
      server.SetSwitch(path, {.close = true});
    }
    ASSERT_TRUE(engine::testing::RunUntil(h.engine(), [&] { return h.log().Contains("@: "); }));
    EXPECT_TRUE(h.log().Contains("@: 2"));
    // Both runs end on two requests. When the second is dropped, the cached first page brings its
    // key page2 once more, and the log line about a repeated key is expected in that run alone.
    EXPECT_EQ(sample->reqCount, 2);
    EXPECT_EQ(h.log().Contains("the same key \"page2\" came back"), downAfterFirst);
  }
}

// Every button of the native sample reaches the plugin with its test values.
TEST(Samples_Native, EveryButtonCallsThePlugin) {
  Harness h(SamplesConfig());
  ASSERT_TRUE(h.LoadScene("Sample_Native"));
  h.Step(1);
  EXPECT_EQ(Native::NativeManager::INTERSTITIAL_ID, h.engine().settings().GetString("ads.test.aos_interstitial_id"));
  // Drops what loading the scene sent to the plugin, so that only the button presses are searched.
  Bridge().ClearCalls();
  for (const char* b : {"WebView", "SetPush", "Interstitial", "Popup", "Youtube", "WebAppView"})
    Click(std::string("Canvas/") + b);
  h.Advance(2.0f);
  std::string all;
  for (const std::string& c : Calls()) all += c + "\n";
  const Settings& s = h.engine().settings();
  // Same order as the buttons pressed above. The push times go in as the whole numbers 80000 and
  // 60000 and arrive in the JSON as 80000.0 and 60000.0.
  const std::string want[] = {
      "Util.openWebView(" + s.GetString("samples.web_view_url") + ")",
      R"(Util.setLocalPush({"key":"abc1234","title":"타볼리","contents":"안녕하세요 반가워요.","duration":80000.0,)"
      R"("renewTime":60000.0,"isTest":false}))",
      "AdmobManager.showInterstitial(" + s.GetString("ads.test.aos_interstitial_id") + ")",
      "Util.showAppPage(" + s.GetString("samples.app_page_id") + ")",
      "Util.showYoutube(" + s.GetString("samples.youtube_url") + ")",
      "Util.openWebAppView(" + s.GetString("samples.web_app_url") + ")",
  };
  size_t from = 0;  // in this order
  for (const std::string& w : want) {
    // The search starts from the last match, which holds the calls to their order while letting
    // others stand between. The added line break keeps a wanted text from matching the start of a
    // longer one.
    size_t at = all.find(w + "\n", from);
    ASSERT_NE(at, std::string::npos) << w << " in\n" << all;
    from = at;
  }
}

// The pack loads, the next-scene object shows, and the two lookups fill the
// result text and picture.
TEST(Samples_Localize, ThePackLoadsAndTheLookupsShowTheTextAndTheSprite) {
  Harness h(SamplesConfig());
  ASSERT_TRUE(h.LoadScene("Sample_Localize"));
  ASSERT_TRUE(h.StepUntil([] { return Shown("Canvas/Loaded"); }));
  GameObject::Find("Canvas/StringKey")->GetComponent<ui::InputField>()->SetText("hello");
  Click("Canvas/LoadString");
  EXPECT_EQ(GameObject::Find("Canvas/Result")->GetComponent<ui::Text>()->text(), "Hello!");
  GameObject::Find("Canvas/SpriteName")->GetComponent<ui::InputField>()->SetText("img_sample");
  Click("Canvas/LoadSprite");
  auto* image = GameObject::Find("Canvas/ResultImage")->GetComponent<ui::Image>();
  ASSERT_NE(image->sprite(), nullptr);
  auto* rect = GameObject::Find("Canvas/ResultImage")->GetComponent<ui::RectTransform>();
  // The lookup asks for the native size after it sets the sprite, so the rectangle takes the size
  // of img_sample, 300 by 160.
  EXPECT_NEAR(rect->sizeDelta().x, 300.0f, 0.5f);
  EXPECT_NEAR(rect->sizeDelta().y, 160.0f, 0.5f);
}

// Press, drag and release on both targets: colours and log lines; the boundary
// box is the manager's.
TEST(Samples_Input, TargetsTurnGreenThenBlueAndLog) {
  Harness h(SamplesConfig());
  ASSERT_TRUE(h.LoadScene("Sample_Input"));
  EXPECT_EQ(Input::InputManager::Instance()->MovableBoundary(),
            GameObject::Find("Boundary")->GetComponent<BoxCollider2D>());
  struct Row { const char* name; Vector2 at; };
  for (const Row& r : {Row{"RectTarget", {440, 360}}, Row{"PolygonTarget", {840, 360}}}) {
    SCOPED_TRACE(r.name);
    auto* sprite = GameObject::Find(r.name)->GetComponent<SpriteRenderer>();
    // The log still holds the first target's lines in the second round, so the press is checked as
    // one more than before.
    const int presses = h.log().Count("Press. IsEnter : ");
    h.Press(r.at);
    h.Step(1);
    EXPECT_EQ(h.log().Count("Press. IsEnter : "), presses + 1);
    EXPECT_EQ(sprite->color(), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(h.log().Contains("[input position]  3d: ("));
    h.MoveTo(r.at + Vector2{40, 20});
    h.Step(2);
    EXPECT_TRUE(h.log().Contains(std::string("Drag. : ") + r.name));
    // Released where the drag ended: RectTarget is pressed at (440, 360) and let go at (480, 380).
    h.Release(r.at + Vector2{40, 20});
    h.Step(1);
    EXPECT_EQ(sprite->color(), (Color{0, 0, 1, 1}));
    EXPECT_TRUE(h.log().Contains("Release. IsEnter : "));
  }
}

// The back key closes the test popup shown last, then the other one.
TEST(Samples_BackKey, TheBackKeyClosesThePopupShownLast) {
  Harness h(SamplesConfig());
  ASSERT_TRUE(h.LoadScene("Sample_BackKey"));
  EXPECT_FALSE(Shown("Canvas/TestPopup0"));
  EXPECT_FALSE(Shown("Canvas/TestPopup1"));
  Click("Canvas/Open0");
  Click("Canvas/Open1");
  h.Step(1);
  EXPECT_TRUE(Shown("Canvas/TestPopup0"));
  EXPECT_TRUE(Shown("Canvas/TestPopup1"));
  h.Back();
  h.Step(2);
  EXPECT_TRUE(Shown("Canvas/TestPopup0"));
  EXPECT_FALSE(Shown("Canvas/TestPopup1"));
  h.Advance(1.1f);  // past the button's press window
  h.Back();
  h.Step(2);
  EXPECT_FALSE(Shown("Canvas/TestPopup0"));
}

}  // namespace Pavix::Module::Test
