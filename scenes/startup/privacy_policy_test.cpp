// The stand-alone consent scene and its agreement panel.
#include "scenes/startup/privacy_policy_popup.h"
#include "scenes/startup/privacy_policy_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/url_opener.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "scenes/startup/startup_test_support.h"

namespace {

using Pavix::Module::CommonScene::PrivacyPolicyPopup;
using Pavix::Module::CommonScene::PrivacyPolicyScene;
using namespace startup_testing;

// Loads the consent scene and steps it until the panel's listeners are hooked, so each test begins
// with both toggles off and OK dead. The constructor uses EXPECT_TRUE because GoogleTest's ASSERT
// macros return from the function, which a constructor does not allow.
struct ConsentScene {
  ConsentScene() : h(GameConfig()) {
    EXPECT_TRUE(h.LoadScene("2.PrivacyPolicy"));
    scene = engine::GameObject::Find("PrivacyPolicyScene")->GetComponent<PrivacyPolicyScene>();
    panel = scene->popup.Get();
    h.Step(2);  // the panel starts and hooks its listeners at the end of its first frame
  }
  bool OkLive() const { return panel->btnOk->interactable(); }
  engine::Color OkColor() const { return panel->okText->color(); }
  // Declared first, so it is built before the constructor body uses it. The two pointers below are
  // borrowed from the loaded scene and are of use only while that scene is there.
  engine::Harness h;
  PrivacyPolicyScene* scene = nullptr;
  PrivacyPolicyPopup* panel = nullptr;
};

TEST(Startup_PrivacyPolicy, ThePanelOpensInvisibleAndShowsAtTheEndOfItsFirstFrame) {
  engine::Harness h(GameConfig());
  ASSERT_TRUE(h.LoadScene("2.PrivacyPolicy"));
  auto* panel = engine::GameObject::Find("PrivacyPolicyScene")->GetComponent<PrivacyPolicyScene>()->popup.Get();
  ASSERT_TRUE(panel);
  h.Step();  // the scene's start opens it
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // The panel's own Start runs in this second step, and its coroutine finishes at the end of that
  // frame, setting alpha to 1 and OK to off.
  h.Step();
  EXPECT_EQ(panel->canvasGroup->alpha, 1.0f);
  EXPECT_FALSE(panel->btnOk->interactable());
  EXPECT_EQ(panel->okText->color(), panel->inactiveTextColor);
}

// OK is live exactly while both toggles are on.
TEST(Startup_PrivacyPolicy, OkIsLiveOnlyWhileBothTogglesAreOn) {
  ConsentScene c;
  engine::ui::Toggle* service = c.panel->service.Get();
  engine::ui::Toggle* policy = c.panel->policy.Get();
  struct Step {
    engine::ui::Toggle* toggle;
    bool on;
    bool live;
  };
  // The on-count goes 1, 0, 1, 2, 1, 2, so OK must be live at the fourth and sixth steps only.
  // Switching service off and on again shows that the count goes down as well as up.
  for (const Step& s : {Step{service, true, false}, Step{service, false, false}, Step{service, true, false},
                        Step{policy, true, true}, Step{policy, false, false}, Step{policy, true, true}}) {
    s.toggle->SetIsOn(s.on);
    EXPECT_EQ(c.OkLive(), s.live);
    EXPECT_EQ(c.OkColor(), s.live ? c.panel->activeTextColor : c.panel->inactiveTextColor);
  }
  EXPECT_EQ(c.panel->toggleOnCount(), 2);
}

TEST(Startup_PrivacyPolicy, OkRunsTheConfirmActionOnce) {
  ConsentScene c;
  int confirmed = 0;
  // Replaces the action the scene passed in, so this test counts confirms without releasing the
  // scene's held load.
  c.panel->Open("https://a.example/terms", "https://a.example/privacy", [&] { ++confirmed; });
  c.panel->service->SetIsOn(true);
  c.panel->policy->SetIsOn(true);
  c.panel->OnButtonOk();
  EXPECT_FALSE(c.OkLive());
  // Called directly, past the dead button, so what stops a second run here is the emptied action
  // and not the button's state.
  c.panel->OnButtonOk();
  EXPECT_EQ(confirmed, 1);
}

TEST(Startup_PrivacyPolicy, TheReadButtonsOpenTheirDocumentsInTheWebView) {
  ConsentScene c;
  // Opened again after the listeners were hooked: the presses must use these new addresses. The
  // confirm action is empty because OK is not pressed.
  c.panel->Open("https://a.example/terms", "https://a.example/privacy", {});
  c.panel->serviceRead->Press();
  c.panel->policyRead->Press();
  const auto& records = c.h.engine().Get<engine::UrlOpener>().records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].url, "https://a.example/terms");
  EXPECT_EQ(records[1].url, "https://a.example/privacy");
  EXPECT_EQ(PluginCalls("openWebView").size(), 2u);
}

// Both rows widen to the wider text plus its offset and padding, never below
// 660; the panel is the rows plus twice its padding.
TEST(Startup_PrivacyPolicy, TheRowsFitTheWiderTextAndThePanelFitsTheRows) {
  ConsentScene c;
  auto* serviceText = c.panel->serviceText.Get();
  EXPECT_EQ(c.panel->serviceForm->rect().width, 660.0f) << "short texts keep the least width";
  // The 94 here is twice FORM_PADDING, 2 * 47, so the panel is 754 wide.
  EXPECT_EQ(c.panel->bg->rect().width, 660.0f + 94.0f);

  serviceText->GetComponent<engine::ui::Text>()->SetText(
      "I have read and I agree to every word of the Terms of Service of this game");
  // Update works from the text's laid-out width, so the longer text needs frames to be measured
  // before the rows can follow it.
  c.h.Step(2);
  // Worked out from the service text alone, which is now taken to be the wider of the two.
  const float w = serviceText->rect().width + serviceText->anchoredPosition().x + 94.0f;
  // If the text were too short the rows would stay at 660 and the checks below would not test
  // widening.
  ASSERT_GT(w, 660.0f);
  EXPECT_FLOAT_EQ(c.panel->serviceForm->rect().width, w);
  EXPECT_FLOAT_EQ(c.panel->privacyForm->rect().width, w);
  EXPECT_FLOAT_EQ(c.panel->bg->rect().width, w + 94.0f);
}

// The scene loads its successor behind the panel and holds it until the child
// confirms, which stores the consent.
TEST(Startup_PrivacyPolicy, ConfirmingStoresTheConsentAndLetsTheNextSceneIn) {
  ConsentScene c;
  // Many frames pass without a confirm, giving the background load time to get ready; the old
  // scene must still be the active one.
  c.h.Step(30);
  EXPECT_EQ(c.h.engine().scenes().activeSceneName(), "2.PrivacyPolicy");
  EXPECT_TRUE(c.scene->loadPending());

  // The child taps both toggles and OK where they show.
  for (engine::Component* target : std::vector<engine::Component*>{c.panel->service.Get(), c.panel->policy.Get(),
                                                                   c.panel->btnOk.Get()}) {
    engine::Vector3 corners[4];
    static_cast<engine::ui::RectTransform*>(target->transform())->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the control. The
    // tap then goes through real input, and OK comes last because it is dead until both toggles
    // are on.
    engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    c.h.Tap({at.x, at.y});
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyPolicyScene::Id), 1);
  c.h.Step(3);
  EXPECT_EQ(c.h.engine().scenes().activeSceneName(), "3.Home");
}

TEST(Startup_PrivacyPolicy, ASecondConfirmDoesNothing) {
  ConsentScene c;
  // Goes straight to the scene with both toggles off; the scene itself does not look at the
  // panel's state.
  c.scene->OnButtonConfirm();
  EXPECT_FALSE(c.scene->loadPending());
  // 7 is a marker that differs from the stored 1, so a second write would show.
  engine::PlayerPrefs::SetInt(PrivacyPolicyScene::Id, 7);
  c.scene->OnButtonConfirm();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyPolicyScene::Id), 7) << "nothing is stored again";
  c.h.Step(3);
  EXPECT_EQ(c.h.engine().scenes().activeSceneName(), "3.Home");
}

}  // namespace
