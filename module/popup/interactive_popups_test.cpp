/*
 * Drives the interactive popups on a PopupStage and checks what a user would see and what callers
 * are told. Star input goes through simulated pointer events and stepped frames, while the review
 * and picture tests call the field or the buttons directly. The last test counts warnings to pin
 * down which slot operations each type supports. Each test, and each row of the last one, builds
 * its own stage, so no popup or log record carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/resources.h"
#include "module/popup/define.h"
#include "module/popup/image4_button.h"
#include "module/popup/popup_test_support.h"
#include "module/popup/review_input.h"
#include "module/popup/review_star.h"

using namespace engine;

namespace Pavix::Module::Test {

using Popup::EType;
using Popup::PopupBase;

// Pressing the third star chooses stars 0..2; sliding off and releasing still
// reports 2; after SetEmptyStarSpirte no star is chosen.
TEST(Popup_ReviewStar, PressSlideOffReleaseReportsTheStar) {
  PopupStage s;
  auto* stars = static_cast<Popup::ReviewStar*>(s.Open(EType::ReviewStar));
  auto full = Resources::Load<Sprite>("PopupResources/Icon/star_color");
  auto empty = Resources::Load<Sprite>("PopupResources/Icon/star_empty");
  stars->SetColorStarSprite(full);
  stars->SetEmptyStarSpirte(empty);
  // -1 stands for no star chosen; setting the two sprites must not choose one.
  EXPECT_EQ(stars->CurSelectedStarIndex(), -1);
  std::vector<int> reported;
  stars->AddListenerStar([&](int i) { reported.push_back(i); });
  // Frames are stepped before the button's screen position is read.
  s.h.Step(2);
  Core::CustomUIButton* third = stars->startButtons[2].Get();
  Vector2 at = s.ScreenOf(third);
  s.h.Press(at);
  s.h.Step();
  // Only y changes, by 250, so the pointer leaves the third star without crossing to a neighbour
  // in the row.
  s.h.MoveTo({at.x, at.y - 250});
  s.h.Step();
  s.h.Release({at.x, at.y - 250});
  s.h.Step();
  // Exactly one report is expected: a second one on release would make the vector longer and fail.
  EXPECT_EQ(reported, std::vector<int>{2});
  EXPECT_EQ(stars->CurSelectedStarIndex(), 2);
  // Indexes 0 to 2 must hold the very sprite object loaded as full, and 3 and 4 the empty one.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stars->startButtons[i]->scaleTarget->sprite(), i <= 2 ? full : empty) << i;
  // Releasing away from the button must still leave it at its normal scale.
  EXPECT_EQ(third->transform()->localScale(), (Vector3{1, 1, 1}));
  stars->SetEmptyStarSpirte(empty);
  EXPECT_EQ(stars->CurSelectedStarIndex(), -1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stars->startButtons[i]->scaleTarget->sprite(), empty);
}

// Five lines take more characters; a sixth line break brings the five lines
// back. Blank text keeps send off; the counter counts UTF-16 units and breaks;
// send hands the untrimmed text over before the callback.
TEST(Popup_ReviewInput, LinesCounterSendState) {
  PopupStage s;
  auto* input = static_cast<Popup::ReviewInput*>(s.Open(EType::ReviewInput));
  ui::InputField* field = input->contentsInput.Get();
  Core::CustomUIButton* send = input->confirmButton.Get();
  // Checked before any text is set, so the popup must open with its counter and disabled look in
  // place.
  EXPECT_EQ(input->textLimitText->text(), "0/200");
  EXPECT_FALSE(send->Interactouble);
  EXPECT_EQ(input->confirmText->color(), Popup::Define::ToColor(Popup::Define::INACTIVE_TEXT_COLOR));
  EXPECT_EQ(input->buttonImage->sprite(), input->inactiveButtonSprite);

  // Four breaks make five lines, the most allowed; the next call lengthens the last line without
  // adding a break.
  field->SetText("a\nb\nc\nd\ne");
  field->SetText("a\nb\nc\nd\neee");
  EXPECT_EQ(field->text(), "a\nb\nc\nd\neee");
  // The fifth break would open a sixth line, so the field must return to the text it held before
  // this call.
  field->SetText("a\nb\nc\nd\neee\n");
  EXPECT_EQ(field->text(), "a\nb\nc\nd\neee");

  struct Row {
    const char* text;
    const char* counter;
    bool sendOn;
  };
  // Counts worked out: the blank row has 3 spaces, 2 breaks, 1 space and 1 tab, so 7. The
  // four-byte character needs a surrogate pair, so 2, while the two Hangul syllables take one unit
  // each. The last row is a space and an ideographic space (U+3000), which must count as blank
  // too.
  const Row rows[] = {
      {"", "0/200", false},        {"   \n \n\t", "7/200", false}, {"a\nb", "3/200", true},
      {"\xF0\x9F\x98\x80", "2/200", true}, {"한글", "2/200", true}, {" \xE3\x80\x80", "2/200", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    field->SetText(r.text);
    // The counter and the button are read one frame after the text changes.
    s.h.Step();
    EXPECT_EQ(input->textLimitText->text(), r.counter);
    EXPECT_EQ(send->Interactouble, r.sendOn);
    EXPECT_EQ(input->buttonImage->sprite(), r.sendOn ? input->activeButtonSprite : input->inactiveButtonSprite);
    EXPECT_EQ(input->confirmText->color(),
              Popup::Define::ToColor(r.sendOn ? Popup::Define::ACTIVE_TEXT_COLOR : Popup::Define::INACTIVE_TEXT_COLOR));
  }

  std::string got;
  // Reads the text from inside the callback, so storing it only after the call would leave got
  // empty.
  input->AddListenerButton1([&](PopupBase* p) { got = p->inputedText; });
  field->SetText("  nice game \n");
  s.h.Step();
  // Completes the click directly, without pointer input; the spaces and the final break must
  // survive.
  send->OnComplete();
  EXPECT_EQ(got, "  nice game \n");
  EXPECT_EQ(input->inputedText, "  nice game \n");
}

// The third of four choices clicked: only its dim and check show; 2 is reported.
TEST(Popup_Image4Button, ClickShowsOnlyThatChoice) {
  PopupStage s;
  auto* choices = static_cast<Popup::Image4Button*>(s.Open(EType::Image4Button));
  // Stops the test here on a wrong count, since the lines below index up to 3.
  ASSERT_EQ(choices->imageButtons.size(), 4u);
  std::vector<int> reported;
  choices->onClickButton = [&](int i) { reported.push_back(i); };
  // The first choice is pressed beforehand so that its marks have to be cleared by the second
  // press.
  choices->imageButtons[0].button->Press();
  choices->imageButtons[2].button->Press();
  EXPECT_EQ(reported, (std::vector<int>{0, 2}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(choices->imageButtons[i].dim->gameObject()->activeSelf(), i == 2) << i;
    EXPECT_EQ(choices->imageButtons[i].check->gameObject()->activeSelf(), i == 2) << i;
  }
}

// The interactive types against the slot operations: what each supports, and
// the base warning for the rest.
TEST(Popup_Interactive, SupportedSlots) {
  struct Row {
    EType kind;
    // Twelve minus the supported operations: Image4Button overrides only SetExitButton, hence 11.
    int warnings;  // of the twelve slot operations
  };
  for (const Row& r : {Row{EType::Kidslock, 11}, Row{EType::ReviewStar, 10}, Row{EType::ReviewInput, 8},
                       Row{EType::Image4Button, 11}}) {
    PopupStage s;
    PopupBase* p = s.m().CreatePopup(r.kind);
    SCOPED_TRACE(p->name());
    // Records written while the popup was created lie before this mark and are not counted.
    size_t before = s.h.log().Records().size();
    auto cb = [](PopupBase*) {};
    p->SetTitleText("t");
    p->SetSubTitleText("t");
    p->SetSprite(nullptr);
    p->AddListenerButton1(cb);
    p->AddListenerButton2(cb);
    p->AddListenerButton3(cb);
    p->AddListenerButton4(cb);
    p->SetButton1Text("t");
    p->SetButton2Text("t");
    p->SetButton3Text("t");
    p->SetButton4Text("t");
    p->SetExitButton(cb);
    int warned = 0;
    std::vector<LogRecord> records = s.h.log().Records();
    for (size_t i = before; i < records.size(); ++i) {
      // rfind from position 0 matches only at the start, so each new record must begin with the
      // popup's name; an unrelated log line fails here.
      EXPECT_EQ(records[i].text.rfind(p->name() + " 은 ", 0), 0u) << records[i].text;
      ++warned;
    }
    EXPECT_EQ(warned, r.warnings);
    // The exit button is the one slot that all four types must support, so its warning may not
    // appear.
    EXPECT_FALSE(s.h.log().Contains("SetExitButton 지정할"));
  }
}

}  // namespace Pavix::Module::Test
