/*
 * Opens every popup kind the extension offers and checks what reaches the screen, the stack and
 * the caller. The tests build a PopupStage, take the manager from s.m() and move time through s.h,
 * so opening tweens and object changes play out under their control. CreatorsFillTheirKind runs
 * one table of creators through the same checks, while the other two tests follow the track rules
 * and the kids-lock and internet popups step by step. Icons are compared by pointer with the
 * extension's own sprites.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/resources.h"
#include "module/popup/advertisement.h"
#include "module/popup/affiliate.h"
#include "module/popup/exception.h"
#include "module/popup/home.h"
#include "module/popup/kidslock.h"
#include "module/popup/popup_extension.h"
#include "module/popup/popup_test_support.h"
#include "module/popup/privacy_policy.h"
#include "module/popup/review_input.h"
#include "module/popup/review_star.h"
#include "module/popup/setting.h"
#include "module/popup/simple_one_button.h"

using namespace engine;

namespace Pavix::Module::Popup {
// Lets a test take a kind's template away, as if its file were missing.
struct PopupManagerTestAccess {
  // Works through the friend declaration in PopupManager. Only the template slot is emptied: a
  // popup already open stays, but TemplateOf then returns null for the kind and CreatePopup gives
  // up.
  static void DropTemplate(PopupManager& m, EType kind) { m._popupPrefabs[static_cast<size_t>(kind)] = nullptr; }
};
}  // namespace Pavix::Module::Popup

namespace Pavix::Module::Test {

using Popup::EType;
using Popup::PopupBase;
using Popup::PopupExtension;

namespace {

// The whole text must match, so a longer caption that merely contains the value does not count.
bool HasText(PopupBase* p, const std::string& value) {
  for (ui::Text* t : p->gameObject()->GetComponentsInChildren<ui::Text>(true))
    if (t->text() == value) return true;
  return false;
}

// A null sprite is refused first; otherwise an image without a sprite would equal an icon that
// failed to load, and the check would pass for the wrong reason.
bool HasSprite(PopupBase* p, const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return false;
  for (ui::Image* i : p->gameObject()->GetComponentsInChildren<ui::Image>(true))
    if (i->sprite() == sprite) return true;
  return false;
}

}  // namespace

// Each creator: the kind it opens, the texts and icon it fills in, callbacks
// that receive the popup (none closing it), the track handed on, and null when
// the kind's template is missing.
TEST(Popup_Extension, CreatorsFillTheirKind) {
  using Make = std::function<PopupBase*(PopupExtension&, Popup::PopupCallback, int)>;
  // The icon is a pointer to member because the extension belongs to a stage built later, inside
  // the loop; null means the row checks no module icon.
  struct Row {
    const char* name;
    EType kind;
    Make make;
    std::vector<std::string> texts;
    std::shared_ptr<Sprite> PopupExtension::*icon;
  };
  // An empty sprite is enough, since only its identity is compared. The two picture rows capture
  // this same pointer.
  auto ad = std::make_shared<Sprite>();
  const Row rows[] = {
      {"internet", EType::Exception,
       [](PopupExtension& x, auto cb, int t) { return x.CreateInternetExceptionOrNull("T", "B", cb, t); }, {"T", "B"},
       &PopupExtension::_wifiSpr},
      {"rpc", EType::Exception, [](PopupExtension& x, auto cb, int t) { return x.CreateRPCExceptionOrNull("T", "B", cb, t); },
       {"T", "B"}, &PopupExtension::_warningCircleSpr},
      {"service", EType::Exception,
       [](PopupExtension& x, auto cb, int t) { return x.CreateServiceExceptionOrNull("T", "B", cb, t); }, {"T", "B"},
       &PopupExtension::_warningCircleSpr},
      {"notification", EType::SimpleOneButton,
       [](PopupExtension& x, auto cb, int t) { return x.CreateNotificationOrNull("T", "B", cb, t); }, {"T", "B"}, nullptr},
      {"app exit", EType::SimpleOneButton,
       [](PopupExtension& x, auto cb, int t) { return x.CreateAppExitOrNull("T", "B", cb, t); }, {"T", "B"}, nullptr},
      {"advertisement", EType::Advertisement,
       [ad](PopupExtension& x, auto cb, int t) { return x.CreateAdvertisementOrNull(ad, "T", "B", cb, t); }, {"T", "B"},
       nullptr},
      {"affiliate", EType::Affiliate,
       [ad](PopupExtension& x, auto cb, int t) { return x.CreateAffiliateOrNull(ad, "B", cb, t); }, {"B"}, nullptr},
      {"review star", EType::ReviewStar,
       [](PopupExtension& x, auto cb, int t) {
         // The star callback gets a number, not a popup, so the adapter hands on the manager's top
         // popup. It is the only one open here, which lets the shared check of got against p hold
         // for this row too.
         return x.CreateReviewStarOrNull("T", [cb](int) { cb(Popup::PopupManager::Instance()->Top()); }, t);
       },
       {"T"}, &PopupExtension::_starEmptySpr},
      {"review input", EType::ReviewInput,
       [](PopupExtension& x, auto cb, int t) { return x.CreateReviewInputOrNull("T", "B", "P", cb, t); }, {"T", "B", "P"},
       nullptr},
      {"kids lock", EType::Kidslock,
       [](PopupExtension& x, auto cb, int t) { return x.CreateKidslockOrNull("Q {0}{1}{2}", "y", "g", "b", cb, t); }, {},
       &PopupExtension::_kidslockCircleYellowSpr},
      {"setting", EType::Setting,
       [](PopupExtension& x, auto cb, int t) { return x.CreateSettingOrNull("L", "P", "G", cb, cb, cb, t); }, {"L", "P", "G"},
       &PopupExtension::_settingLikeSpr},
      {"home", EType::Home, [](PopupExtension& x, auto cb, int t) { return x.CreateHomeOrNull("T", "S", "B", cb, t); },
       {"T", "S", "B"}, &PopupExtension::_quitTavoSpr},
      {"privacy", EType::PrivacyPolicy,
       [](PopupExtension& x, auto cb, int t) { return x.CreatePrivacyPolicyOrNull("T", "S", "B", cb, t); }, {"T", "S", "B"},
       nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh stage for each row: the previous row left its popup open and its template dropped,
    // and the count of 1 below relies on starting empty.
    PopupStage s;
    PopupExtension& x = s.m().Extension();
    EXPECT_EQ(&x, &s.m().Extension());
    int calls = 0;
    PopupBase* got = nullptr;
    PopupBase* p = r.make(x, [&](PopupBase* q) { ++calls; got = q; }, 3);
    ASSERT_NE(p, nullptr);
    // Indexed by the numeric value of EType, so the order must follow that enum. Image4Button has
    // no row but must keep index 9, or PrivacyPolicy would not be found at 10.
    static const char* const kTemplates[] = {"SimpleOneButton", "Exception",   "Advertisement", "Affiliate",
                                             "ReviewStar",      "ReviewInput", "Kidslock",      "Setting",
                                             "Home",            "Image4Button", "PrivacyPolicy"};
    EXPECT_EQ(p->name(), std::string(kTemplates[static_cast<int>(r.kind)]) + "(Clone)");
    EXPECT_EQ(s.m().Top(), p);
    // Track 3 differs from the default of -1, so a creator that forgot to pass the track on would
    // fail here.
    EXPECT_EQ(p->trackNumber, 3);
    EXPECT_FALSE(p->canRewind);
    for (const std::string& t : r.texts) {
      EXPECT_TRUE(HasText(p, t)) << t;
    }
    if (r.icon) {
      EXPECT_TRUE(HasSprite(p, x.*(r.icon)));
    }
    if (r.kind == EType::Advertisement || r.kind == EType::Affiliate) {
      EXPECT_TRUE(HasSprite(p, ad));
    }
    // Presses all buttons but the exit button, so that the stack count below tells only about the
    // callers' callbacks.
    for (Core::CustomUIButton* b : p->gameObject()->GetComponentsInChildren<Core::CustomUIButton>(true))
      if (b != p->exitButton.Get()) b->OnComplete();
    // The star and kids-lock callbacks are reached through their own events: a star click with
    // value 0, and the release of the circles in the order of correctList.
    if (r.kind == EType::ReviewStar) p->GetComponent<Popup::ReviewStar>()->onClickStar.Invoke(0);
    if (r.kind == EType::Kidslock) {
      auto* lock = static_cast<Popup::Kidslock*>(p);
      for (int i : lock->correctList()) lock->Circle(i)->onRelease.Invoke();
    }
    // At least one rather than exactly one, because the settings row gives the same callback to
    // three buttons and so counts several calls.
    EXPECT_GE(calls, 1);
    EXPECT_EQ(got, p);
    EXPECT_EQ(s.m().ActiveCount(), 1);  // no creator's callback closes its popup

    // With the slot empty the creator must return the manager's null instead of filling it. The
    // track of -1 plays no part, as CreatePopup returns before it looks at the stack.
    Popup::PopupManagerTestAccess::DropTemplate(s.m(), r.kind);
    EXPECT_EQ(r.make(x, [](PopupBase*) {}, -1), nullptr);
  }
}

// Settings (track 0, rewindable) then a review popup of track 0 from its like
// row: the settings hide, and come back when the review closes. Stars and text
// both on track 0, not rewindable: closing the text closes both.
TEST(Popup_Extension, TrackCases) {
  PopupStage s;
  PopupExtension& x = s.m().Extension();
  PopupBase* setting = x.CreateSettingOrNull(
      "Like", "Privacy", "Consent",
      [&](PopupBase*) { x.CreateReviewStarOrNull("Rate", [](int) {}, 0, false); }, {}, {}, 0, true);
  // 0.3 outlasts the opening tween of 0.25, so the like button is pressed on a settled popup.
  s.h.Advance(0.3f);
  // The press runs the like callback, which opens the stars while the settings are on top. Both
  // have track 0, so CreatePopup hides the settings but leaves them on the stack.
  static_cast<Popup::Scripts::Types::Setting*>(setting)->likeButton->OnComplete();
  s.h.Step();
  EXPECT_FALSE(setting->gameObject()->activeSelf());
  // Closes the stars. The walk down the track meets the rewindable settings, shows them and stops
  // there, so they are the top again.
  s.m().DestroyPopup();
  s.h.Step();
  EXPECT_TRUE(setting->gameObject()->activeSelf());
  EXPECT_EQ(s.m().Top(), setting);
  // Empties the stack, so that the settings cannot take part in the second case.
  s.m().DestroyPopup();
  s.h.Step();

  // Refs instead of plain pointers, because both popups are destroyed below and a Ref can still be
  // tested afterwards.
  Ref<PopupBase> stars(x.CreateReviewStarOrNull("Rate", [](int) {}, 0, false));
  Ref<PopupBase> review(x.CreateReviewInputOrNull("Tell us", "Send", "Write", {}, 0, false));
  s.h.Step();
  EXPECT_FALSE(stars->gameObject()->activeSelf());
  // One call removes two popups: the text popup is popped as the top, then the stars beneath it,
  // which share track 0 and cannot rewind.
  s.m().DestroyPopup();
  s.h.Step();
  EXPECT_FALSE(stars);
  EXPECT_FALSE(review);
  EXPECT_EQ(s.m().ActiveCount(), 0);
}

// The kids-lock circles show yellow, green and blue for circles 1, 2 and 3,
// wherever the shuffle puts them; the internet error keeps its wifi icon and,
// with its exit button hidden, answers only through its button.
TEST(Popup_Extension, KidslockCirclesAndInternetError) {
  PopupStage s;
  PopupExtension& x = s.m().Extension();
  // Several rounds, since a single shuffle could happen to leave the colours in a matching order.
  for (int round = 0; round < 3; ++round) {
    auto* lock = static_cast<Popup::Kidslock*>(x.CreateKidslockOrNull("{0}{1}{2}", "y", "g", "b", {}));
    const std::shared_ptr<Sprite> colours[] = {x._kidslockCircleYellowSpr, x._kidslockCircleGreenSpr,
                                               x._kidslockCircleBlueSpr};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lock->Circle(i)->GetComponent<ui::Image>()->sprite(), colours[i]);
    // A new question on the same popup must not move a colour to another circle: index 0 stays
    // yellow, 1 green and 2 blue.
    lock->ResetQuestion();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lock->Circle(i)->GetComponent<ui::Image>()->sprite(), colours[i]);
    s.m().DestroyPopup();
  }
  PopupBase* seen = nullptr;
  PopupBase* p = x.CreateInternetExceptionOrNull("No internet", "OK", [&](PopupBase* q) { seen = q; });
  p->SetActiveExitButton(false);
  EXPECT_EQ(static_cast<Popup::Exception*>(p)->titleImage->sprite(), x._wifiSpr);
  // Needed beside the comparison above, which two null sprites would also satisfy.
  EXPECT_NE(x._wifiSpr, nullptr);
  static_cast<Popup::Exception*>(p)->confirmButton->OnComplete();
  EXPECT_EQ(seen, p);
  // Checked after the press, so answering must not bring the exit button back.
  EXPECT_FALSE(p->exitButton->gameObject()->activeSelf());
}

}  // namespace Pavix::Module::Test
