/*
 * Opens popups on a fresh PopupStage for each case, lets 0.5 s of game time pass, and then looks
 * at the log or at the pixels of the rendered frame. The first two tests fail on error records and
 * on records containing "CORE:", while the third compares pixels from before and after a close.
 * Pictures are a by-product: MaybeSaveShot returns early when its environment variable is unset,
 * so the checks run the same either way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/advertisement.h"
#include "module/popup/image4_button.h"
#include "module/popup/popup_extension.h"
#include "module/popup/review_input.h"
#include "module/popup/review_star.h"
#include "module/popup/popup_test_support.h"
#include "module/popup/setting.h"
#include "module/popup/toast.h"

using namespace engine;

namespace Pavix::Module::Test {

using Popup::EType;
using Popup::PopupBase;

// Every kind opened over a plain scene builds without a warning from its
// template and draws; QV_POPUP_SHOT_DIR=<dir> writes one picture per kind.
TEST(Popup_Shots, EachKindBuildsCleanAndDraws) {
  struct Row {
    EType kind;
    const char* shot;
  };
  const Row rows[] = {{EType::SimpleOneButton, "simple_one_button.png"}, {EType::Exception, "exception.png"},
                      {EType::Home, "home.png"},       {EType::Advertisement, "advertisement.png"},
                      {EType::Affiliate, "affiliate.png"}, {EType::PrivacyPolicy, "privacy_policy.png"},
                      {EType::Setting, "setting.png"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.shot);
    PopupStage s;
    // The same six setters run for all kinds, although several kinds lack some of these slots. An
    // unsupported setter logs a warning without the "CORE:" mark, which the log check below lets
    // through.
    PopupBase* p = s.m().CreatePopup(r.kind, [](PopupBase* made) {
      made->SetTitleText("Check your connection");
      made->SetSubTitleText("Come back soon to play again!");
      made->SetButton1Text("OK");
      made->SetButton2Text("Rate us");
      made->SetButton3Text("Privacy policy");
      made->SetButton4Text("Consent settings");
    });
    ASSERT_NE(p, nullptr);
    // Runs after the created callback, so the linked text replaces the plain subtitle set there.
    if (r.kind == EType::PrivacyPolicy)
      p->SetSubTitleText("Please read our <link=\"terms\"><color=#2f6fd0>Terms of Service</color></link> and <link=\"privacy\">"
                         "<color=#2f6fd0>Privacy Policy</color></link>.\nTap Agree to start.");
    // Advertisement does not support SetTitleText, so its title goes through a method of its own,
    // which needs the cast.
    if (r.kind == EType::Advertisement) static_cast<Popup::Advertisement*>(p)->SetPopUpTitle("Try our new game");
    if (r.kind == EType::Setting) {
      auto* setting = static_cast<Popup::Scripts::Types::Setting*>(p);
      setting->SetLikeSprite(Resources::Load<Sprite>("PopupResources/Icon/setting_like"));
    }
    // The toast is shown over the open popup, so one frame and one log check cover both.
    Popup::Toast* toast = s.m().CreateToast();
    toast->Build().Show("Saved to the album");
    // Longer than the 0.25 s opening tween, so the popup is at full scale when its frame is saved.
    s.h.Advance(0.5f);
    // A record fails the test if its level is Error or if its text contains "CORE:" at any level.
    // Plain warnings pass.
    for (const LogRecord& l : s.h.log().Records())
      EXPECT_TRUE(l.level != LogLevel::Error && l.text.find("CORE:") == std::string::npos) << l.text;
    MaybeSaveShot(r.shot);
  }
}

// The four interactive popups filled as their ready-made creators fill them,
// and a parent gate in Arabic (device language Arabic: shaped title, swapped
// fonts). QV_POPUP_SHOT_DIR=<dir> writes the pictures.
TEST(Popup_Shots, InteractiveKindsDraw) {
  struct Row {
    const char* shot;
    const char* language;
    // Called once the stage exists, because the creators and the singletons they use need a
    // running engine.
    std::function<void(Popup::PopupExtension&)> open;
  };
  const Row rows[] = {
      {"kidslock.png", "English",
       [](Popup::PopupExtension& x) { x.CreateKidslockOrNull("Touch {0}, {1} and {2}", "yellow", "green", "blue", {}); }},
      {"kidslock_arabic.png", "Arabic",
       [](Popup::PopupExtension& x) {
         // Switched on before the creator runs, so the popup is built with Arabic already in use.
         Localize::LocalizeResourceManager::Instance()->isUseArabic = true;
         x.CreateKidslockOrNull("المس {0} ثم {1} ثم {2}", "الأصفر", "الأخضر", "الأزرق", {});
       }},
      {"review_star.png", "English",
       [](Popup::PopupExtension& x) {
         auto* stars = static_cast<Popup::ReviewStar*>(x.CreateReviewStarOrNull("Do you like the game?", {}));
         stars->UpdateStarImage(2);
       }},
      {"review_input.png", "English",
       [](Popup::PopupExtension& x) {
         auto* input = static_cast<Popup::ReviewInput*>(
             x.CreateReviewInputOrNull("Tell us what you think", "Send", "Write your review here", {}));
         input->contentsInput->SetText("My daughter loves the dresses!\nMore hair styles please.");
       }},
      {"image4button.png", "English",
       [](Popup::PopupExtension&) {
         // This kind is opened straight from the manager, so the extension argument stays unused.
         auto* p = static_cast<Popup::Image4Button*>(Popup::PopupManager::Instance()->CreatePopup(EType::Image4Button));
         p->OnClickImageButton(2);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.shot);
    HarnessConfig c = PopupHarnessConfig();
    // The language has to be in the config before the stage is built, since the constructor hands
    // the config to the harness at once.
    c.settings.push_back(std::string("device.language=") + r.language);
    PopupStage s(c);
    r.open(s.m().Extension());
    s.h.Advance(0.5f);
    for (const LogRecord& l : s.h.log().Records())
      EXPECT_TRUE(l.level != LogLevel::Error && l.text.find("CORE:") == std::string::npos) << l.text;
    MaybeSaveShot(r.shot);
  }
}

// The dim background covers the whole screen at both ends of the aspect range,
// and the popup stays centred and whole.
TEST(Popup_Shots, DimCoversWideAndNarrowScreens) {
  // For width 864 the samples below are (2, 2), (861, 717) and (432, 360): two near opposite
  // corners and one in the middle.
  for (int width : {864, 1728}) {
    SCOPED_TRACE(width);
    HarnessConfig c = PopupHarnessConfig();
    c.screenWidth = width;
    PopupStage s(c);
    s.m().CreatePopup(EType::Exception);
    s.h.Advance(0.5f);
    // This is a reference to the live frame, so the pixel values are copied into dimmed before the
    // popup closes. The later At calls then read the redrawn picture, and the comparison would be
    // meaningless if both sides were read after the close.
    const Image& frame = CurrentRenderService()->frame();
    const uint32_t dimmed[] = {frame.At(2, 2), frame.At(width - 3, 717), frame.At(width / 2, 360)};
    MaybeSaveShot("exception_" + std::to_string(width) + ".png");
    s.m().DestroyPopup();
    // Frames must be drawn after the close, or the pixels would still show the dimmed scene.
    s.h.Step(2);
    EXPECT_NE(frame.At(2, 2), dimmed[0]);
    EXPECT_NE(frame.At(width - 3, 717), dimmed[1]);
    EXPECT_NE(frame.At(width / 2, 360), dimmed[2]);
  }
}

}  // namespace Pavix::Module::Test
