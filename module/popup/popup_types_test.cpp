/*
 * Checks the popup types one by one: which slot operations each accepts, how its layout follows
 * its contents, and how its exit button is switched off. The support test walks a table of kinds
 * against the Op enum, whose order ties together the names, the warning texts and the sequence of
 * setter calls. The layout tests change a text, sprite or size, step the harness so that the popup
 * can refresh, and then compare sizes and positions with sums worked out from the live parts.
 * Buttons are mostly pressed by calling OnComplete directly, which leaves touch handling out of
 * the result.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/content_size_fitter.h"
#include "module/popup/exception.h"
#include "module/popup/home.h"
#include "module/popup/popup_layout.h"
#include "module/popup/popup_test_support.h"
#include "module/popup/setting.h"
#include "module/popup/simple_one_button.h"

using namespace engine;

namespace Pavix::Module::Test {

using Popup::EType;
using Popup::PopupBase;
using Popup::Layout::RectOf;
using Popup::Layout::SizeOf;

namespace {

// The values index kOpNames and kWarnings, so all three lists must keep the same order, with kOps
// last as the count. kT1 to kT4 must also stay adjacent, because the support test checks them as a
// range.
enum Op { kTitle, kSubTitle, kSprite, kL1, kL2, kL3, kL4, kT1, kT2, kT3, kT4, kExit, kOps };
// A name serves twice: as the tag a listener records, and after "v:" as the text a setter writes.
// For kT2 these are "T2" and "v:T2".
const char* const kOpNames[kOps] = {"Title", "SubTitle", "Sprite", "L1", "L2", "L3", "L4", "T1", "T2", "T3", "T4", "Exit"};
// Compared with the log character for character, so the spelling here has to equal what the popup
// logs.
const char* const kWarnings[kOps] = {
    "{0} 은 TitleText를 지정할 수 없습니다.",         "{0} 은 SubTitleText를 지정할 수 없습니다.",
    "{0} 은 Sprite를 지정할 수 없습니다.",            "{0} 은 Button1 Callback을를 지정할 수 없습니다.",
    "{0} 은 Button2 Callback을를 지정할 수 없습니다.", "{0} 은 Button3 Callback을를 지정할 수 없습니다.",
    "{0} 은 Button4 Callback을를 지정할 수 없습니다.", "{0} 은 Button1Text를 지정할 수 없습니다.",
    "{0} 은 Button2Text를 지정할 수 없습니다.",       "{0} 은 Button3Text를 지정할 수 없습니다.",
    "{0} 은 Button4Text를 지정할 수 없습니다.",       "{0} 은 SetExitButton 지정할 수 없습니다.",
};

// Replaces the first "{0}", three characters long, with the popup's object name. A format without
// the mark would make replace throw std::out_of_range.
std::string Named(const char* format, const std::string& name) {
  std::string s = format;
  s.replace(s.find("{0}"), 3, name);
  return s;
}

// Looks for an exact match anywhere below the popup, without telling which text holds it. The test
// therefore writes a different value through each setter.
bool HasText(PopupBase* p, const std::string& value) {
  for (ui::Text* t : p->gameObject()->GetComponentsInChildren<ui::Text>(true))
    if (t->text() == value) return true;
  return false;
}

// Compares pointers, not pictures, so the caller must pass the same sprite object it set. A null
// sprite would match an image that has none.
bool HasSprite(PopupBase* p, const std::shared_ptr<Sprite>& sprite) {
  for (ui::Image* i : p->gameObject()->GetComponentsInChildren<ui::Image>(true))
    if (i->sprite() == sprite) return true;
  return false;
}

}  // namespace

// Each type against each slot operation: a supported one does its work (the
// text or picture is set, the callback runs with the popup on its button's
// completion) and logs nothing; any other logs the base's warning, naming the
// popup object, and changes nothing.
TEST(Popup_Types, SupportTable) {
  struct Row {
    EType kind;
    // Holds Op values; an operation left out of the set is expected to warn.
    std::set<int> supported;
  };
  const Row rows[] = {
      {EType::SimpleOneButton, {kTitle, kL1, kT1, kExit}},
      {EType::Exception, {kTitle, kSprite, kL1, kT1, kExit}},
      {EType::Home, {kTitle, kSubTitle, kSprite, kL1, kT1, kExit}},
      {EType::Advertisement, {kSprite, kL1, kT1, kExit}},
      {EType::Affiliate, {kSprite, kL1, kT1, kExit}},
      {EType::PrivacyPolicy, {kTitle, kSubTitle, kL1, kT1, kExit}},
      {EType::Setting, {kL2, kL3, kL4, kT2, kT3, kT4, kExit}},
  };
  for (const Row& r : rows) {
    PopupStage s;
    std::shared_ptr<Sprite> icon = Resources::Load<Sprite>("PopupResources/Icon/wifi");
    PopupBase* p = s.m().CreatePopup(r.kind);
    ASSERT_NE(p, nullptr);
    SCOPED_TRACE(p->name());
    std::set<std::string> fired;
    // Builds a listener that records its tag only when it is handed this very popup. The tag and p
    // are captured by value because the listener outlives the call that makes it, while fired is
    // shared by reference.
    auto listener = [&](const char* tag) {
      return [&fired, p, tag](PopupBase* got) { if (got == p) fired.insert(tag); };
    };
    // Marks the end of the log after creation, so messages from building the popup are not counted
    // against the setters.
    size_t before = s.h.log().Records().size();
    // The twelve calls follow the order of Op. The warnings are later compared as an ordered list,
    // so moving a call would fail the test even if the same warnings appeared.
    p->SetTitleText("v:Title");
    p->SetSubTitleText("v:SubTitle");
    p->SetSprite(icon);
    p->AddListenerButton1(listener("L1"));
    p->AddListenerButton2(listener("L2"));
    p->AddListenerButton3(listener("L3"));
    p->AddListenerButton4(listener("L4"));
    p->SetButton1Text("v:T1");
    p->SetButton2Text("v:T2");
    p->SetButton3Text("v:T3");
    p->SetButton4Text("v:T4");
    p->SetExitButton(listener("Exit"));
    std::vector<std::string> said;
    std::vector<LogRecord> records = s.h.log().Records();
    // The messages are gathered before the buttons are pressed, so anything a press logs stays out
    // of the comparison.
    for (size_t i = before; i < records.size(); ++i) said.push_back(records[i].text);
    // Completes all the buttons, the exit button included. No frame is stepped between this and
    // the checks below, which still read p.
    for (Core::CustomUIButton* b : p->gameObject()->GetComponentsInChildren<Core::CustomUIButton>(true)) b->OnComplete();

    std::vector<std::string> expectedWarnings;
    for (int op = 0; op < kOps; ++op) {
      SCOPED_TRACE(kOpNames[op]);
      bool on = r.supported.count(op) > 0;
      // For Setting this collects five warnings in order: Title, SubTitle, Sprite, L1 and T1.
      if (!on) expectedWarnings.push_back(Named(kWarnings[op], p->name()));
      if (op == kTitle || op == kSubTitle || (op >= kT1 && op <= kT4))
        EXPECT_EQ(HasText(p, std::string("v:") + kOpNames[op]), on);
      else if (op == kSprite)
        EXPECT_EQ(HasSprite(p, icon), on);
      else
        EXPECT_EQ(fired.count(kOpNames[op]) > 0, on);
    }
    // Records of all levels were gathered, so an extra message of any kind fails here as well as a
    // missing one.
    EXPECT_EQ(said, expectedWarnings);
  }
}

// Two listeners on button 1 both run on one press, in the order added.
TEST(Popup_Types, ButtonListenersRunInOrder) {
  PopupStage s;
  auto* p = static_cast<Popup::Scripts::Types::SimpleOneButton*>(s.Open(EType::SimpleOneButton));
  std::string order;
  p->AddListenerButton1([&](PopupBase*) { order += "a"; });
  p->AddListenerButton1([&](PopupBase*) { order += "b"; });
  p->confirmButton->OnComplete();
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(s.m().ActiveCount(), 1);  // the confirm button closes nothing by itself
}

// The layout numbers: an icon 120 high puts the Exception's title at -229 and
// makes its frame 120 higher than an icon of height 0; a caption growing from
// 100 to 200 widens the button from 260 to 360; the settings frame follows its
// rows when the consent row hides; nothing moves while isUpdateRefresh is off.
TEST(Popup_Types, LayoutNumbers) {
  PopupStage s;
  auto* tall = static_cast<Popup::Exception*>(s.m().CreatePopup(EType::Exception));
  auto* flat = static_cast<Popup::Exception*>(s.m().CreatePopup(EType::Exception));
  tall->SetSprite(Resources::Load<Sprite>("PopupResources/Icon/warning_circle"));
  // Same width as the tall icon but no height, so the two popups differ by exactly the icon's 120.
  RectOf(flat->titleImage.Get())->SetSizeDelta({120, 0});
  for (Popup::Exception* e : {tall, flat}) e->SetTitleText("No connection");
  s.h.Step(2);
  EXPECT_EQ(SizeOf(RectOf(tall->titleImage.Get())).y, 120.0f);
  // The title starts 109 below the top and moves down by the icon's height: -109 - 120 = -229, and
  // -109 - 0 = -109 for the flat one.
  EXPECT_FLOAT_EQ(RectOf(tall->titleText.Get())->anchoredPosition().y, -229.0f);
  EXPECT_FLOAT_EQ(RectOf(flat->titleText.Get())->anchoredPosition().y, -109.0f);
  float tallH = SizeOf(RectOf(tall->backgroundImage.Get())).y;
  EXPECT_FLOAT_EQ(tallH - SizeOf(RectOf(flat->backgroundImage.Get())).y, 120.0f);
  Vector2 title = SizeOf(RectOf(tall->titleText.Get()));
  float buttonH = SizeOf(RectOf(tall->confirmButton.Get())).y;
  // With a title 44 high and a button 100 high, the frame would be 44 + 120 + 204 + 100 = 468.
  EXPECT_FLOAT_EQ(tallH, title.y + 120 + 204 + buttonH);
  EXPECT_FLOAT_EQ(SizeOf(RectOf(tall->backgroundImage.Get())).x, title.x + 260);
  // For that frame of 468 and button of 100, this gives -(234 - 50 - 53) = -131. Measured from the
  // centre, the button's lower edge is then at -181, 53 above the frame's edge at -234.
  EXPECT_FLOAT_EQ(RectOf(tall->confirmButton.Get())->anchoredPosition().y, -(tallH / 2 - buttonH / 2 - 53));

  auto* simple = static_cast<Popup::Scripts::Types::SimpleOneButton*>(s.m().CreatePopup(EType::SimpleOneButton));
  ui::RectTransform* caption = RectOf(simple->confirmText.Get());
  // The fitter would set the caption's size from its text and overwrite the widths given below.
  simple->confirmText->GetComponent<ui::ContentSizeFitter>()->SetEnabled(false);
  // The button is 160 wider than its caption: 100 + 160 = 260 and 200 + 160 = 360.
  for (auto [captionW, buttonW] : {std::pair{100.0f, 260.0f}, std::pair{200.0f, 360.0f}}) {
    caption->SetSizeDelta({captionW, 44});
    s.h.Step();
    EXPECT_FLOAT_EQ(SizeOf(RectOf(simple->confirmButton.Get())).x, buttonW);
  }

  auto* setting = static_cast<Popup::Scripts::Types::Setting*>(s.m().CreatePopup(EType::Setting));
  s.h.Step(2);
  Vector2 rows = SizeOf(setting->buttonsRectTr.Get());
  Vector2 frame = SizeOf(RectOf(setting->backgroundImage.Get()));
  // The frame keeps fixed margins around the rows, 92 in width and 192 in height, and the same
  // margins must hold again after a row is hidden.
  EXPECT_EQ(frame, (Vector2{rows.x + 92, rows.y + 192}));
  setting->GdprSettingButtonSetActive(false);
  s.h.Step(2);
  Vector2 fewer = SizeOf(setting->buttonsRectTr.Get());
  // Hiding the consent row must take more than 90 off the height; rows 400 high would have to end
  // below 310.
  EXPECT_LT(fewer.y, rows.y - 90);
  EXPECT_EQ(SizeOf(RectOf(setting->backgroundImage.Get())), (Vector2{fewer.x + 92, fewer.y + 192}));

  // With refreshing on, a caption of 50 would give a button of 210. The width has to stay at the
  // 360 left by the last refresh.
  simple->isUpdateRefresh = false;
  caption->SetSizeDelta({50, 44});
  s.h.Step();
  EXPECT_FLOAT_EQ(SizeOf(RectOf(simple->confirmButton.Get())).x, 360.0f);
}

// Home: the subtitle sits textInterval under the title; the frame adds both.
TEST(Popup_Types, HomeStacksTitleAndSubtitle) {
  PopupStage s;
  auto* home = static_cast<Popup::Home*>(s.m().CreatePopup(EType::Home));
  home->SetTitleText("See you soon");
  home->SetSubTitleText("Come back to play");
  s.h.Step(2);
  ui::RectTransform* title = RectOf(home->titleText.Get());
  ui::RectTransform* sub = RectOf(home->subTitleText.Get());
  float iconH = SizeOf(RectOf(home->titleImage.Get())).y;
  EXPECT_FLOAT_EQ(title->anchoredPosition().y, -109 - iconH);
  // With an icon of 120, a title 44 high and an interval of 20, the title is at -229 and the
  // subtitle at -229 - 44 - 20 = -293.
  EXPECT_FLOAT_EQ(sub->anchoredPosition().y, title->anchoredPosition().y - SizeOf(title).y - home->textInterval);
  float buttonH = SizeOf(RectOf(home->confirmButton.Get())).y;
  // The sum used for Exception, plus the interval and the subtitle's height.
  EXPECT_FLOAT_EQ(SizeOf(RectOf(home->backgroundImage.Get())).y,
                  SizeOf(title).y + iconH + 204 + home->textInterval + SizeOf(sub).y + buttonH);
}

// The exit button: hidden as an object, or only its image switched off (seen
// by nobody, hit by no touch, still active).
TEST(Popup_Types, ExitButtonHideAndDeactivate) {
  PopupStage s;
  // Open waits out the opening tween, so the button's screen position is read at full scale.
  PopupBase* p = s.Open(EType::SimpleOneButton);
  Core::CustomUIButton* exit = p->exitButton.Get();
  Vector2 at = s.ScreenOf(exit);
  p->HideExitButton();
  EXPECT_TRUE(exit->gameObject()->activeSelf());
  EXPECT_FALSE(exit->GetComponent<ui::Image>()->enabled());
  // Taps where the button was drawn before it was hidden; the popup staying open shows that the
  // touch did not reach it.
  s.h.Tap(at);
  s.h.Step();
  EXPECT_EQ(s.m().ActiveCount(), 1);
  // Unlike HideExitButton, this switches the whole object, so activeSelf follows it.
  p->SetActiveExitButton(false);
  EXPECT_FALSE(exit->gameObject()->activeSelf());
  p->SetActiveExitButton(true);
  EXPECT_TRUE(exit->gameObject()->activeSelf());
}

}  // namespace Pavix::Module::Test
