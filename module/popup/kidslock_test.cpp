#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/text/arabic_shaper.h"
#include "engine/tween/tween_manager.h"
#include "module/localize/localize_resource_manager.h"
#include "module/popup/kidslock.h"
#include "module/popup/popup_test_support.h"

using namespace engine;

namespace Pavix::Module::Test {

using Popup::EType;
using Popup::Kidslock;
using Popup::PopupBase;

namespace {

const char* const kWords[] = {"yellow", "green", "blue"};

struct LockStage : PopupStage {
  Kidslock* lock = nullptr;
  std::string said;
  explicit LockStage(engine::HarnessConfig c = PopupHarnessConfig()) : PopupStage(c) {
    lock = static_cast<Kidslock*>(m().CreatePopup(EType::Kidslock));
    lock->SetExitButton([this](PopupBase*) { said += "exit "; });
    lock->AddListenerSuccess([this](PopupBase* p) { said += p == lock ? "success " : "success(other) "; });
    lock->onDestroyed.AddListener([this] { said += "destroyed "; });
    lock->SetQuestion("Touch {0}, {1} and {2}", kWords[0], kWords[1], kWords[2]);
    h.Advance(0.3f);
  }
  void Touch(int index) { lock->Circle(index)->onRelease.Invoke(); }
  Color Tint(int index) { return lock->Circle(index)->GetComponent<ui::Image>()->color(); }
  std::string Order() {
    std::string out;
    for (int i = 0; i < lock->buttonsRect->childCount(); ++i) out += lock->buttonsRect->GetChild(i)->gameObject()->name();
    return out;
  }
  void AnswerWrong() {
    for (int i = 0; i < 3; ++i) Touch(0);
    h.Advance(0.35f);
  }
};

}  // namespace

// With a seeded question green, blue, yellow: the title names them in that
// order, and tapping those circles where they stand on screen succeeds; the
// popup stays open for the caller to close.
TEST(Popup_Kidslock, SeededOrderAnsweredByTappingTheCircles) {
  LockStage s;
  for (int tries = 0; tries < 100 && s.lock->correctList() != std::vector<int>{1, 2, 0}; ++tries)
    s.lock->SetQuestion("Touch {0}, {1} and {2}", kWords[0], kWords[1], kWords[2]);
  ASSERT_EQ(s.lock->correctList(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(s.lock->titleText->text(), "Touch green, blue and yellow");
  s.h.Step(2);
  for (int index : {1, 2, 0}) {
    s.h.Tap(s.ScreenOf(s.lock->Circle(index)));
    EXPECT_EQ(s.Tint(index), s.lock->INACTIVE_COLOR);
  }
  EXPECT_EQ(s.said, "success ");
  EXPECT_EQ(s.m().ActiveCount(), 1);
}

// One circle three times is wrong: a shake (touches ignored meanwhile), then
// white circles in a new question; the third wrong answer closes the popup
// through its exit path, never through success.
TEST(Popup_Kidslock, WrongAnswersShakeResetAndFinallyClose) {
  LockStage s;
  auto* rect = static_cast<ui::RectTransform*>(s.lock->transform());
  std::set<std::string> placements{s.Order()};
  for (int i = 0; i < 3; ++i) s.Touch(0);
  EXPECT_EQ(tween::Tweens().PlayingCount(tween::TweenId(s.lock)), 1);
  s.h.Advance(0.05f);
  EXPECT_LT(rect->anchoredPosition().x, 0.0f);
  s.Touch(1);  // during the shake: ignored
  EXPECT_EQ(s.Tint(1), s.lock->ACTIVE_COLOR);
  s.h.Advance(0.3f);
  EXPECT_EQ(s.lock->wrongCount(), 1);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Tint(i), s.lock->ACTIVE_COLOR);
  placements.insert(s.Order());
  std::vector<int> order = s.lock->correctList();
  for (int index : order) s.Touch(index);  // the touch during the shake did not count
  EXPECT_EQ(s.said, "success ");

  s.lock->ResetQuestion();
  s.AnswerWrong();
  placements.insert(s.Order());
  EXPECT_EQ(s.lock->wrongCount(), 2);
  s.AnswerWrong();
  EXPECT_EQ(s.said, "success exit destroyed ");  // the third wrong answer: exit path only
  EXPECT_EQ(s.m().ActiveCount(), 0);
  EXPECT_GE(placements.size(), 2u);  // the circles move with each new question
}

// Exit pressed mid-shake closes the popup; the shake never ends later, so a
// popup opened on top afterwards stays.
TEST(Popup_Kidslock, ClosedDuringShakeNeverClosesAnother) {
  LockStage s;
  s.AnswerWrong();
  s.AnswerWrong();
  for (int i = 0; i < 3; ++i) s.Touch(0);  // the third shake starts
  s.h.Advance(0.1f);
  s.lock->exitButton->OnComplete();  // the exit button pressed mid-shake
  s.h.Step();
  EXPECT_EQ(s.m().ActiveCount(), 0);
  PopupBase* other = s.m().CreatePopup(EType::SimpleOneButton);
  Ref<PopupBase> kept(other);
  s.h.Advance(1.0f);
  EXPECT_TRUE(kept);
  EXPECT_EQ(s.m().ActiveCount(), 1);
  EXPECT_EQ(s.said, "exit destroyed ");
}

// Only {0}, {1} and {2} are replaced; every other brace stays as text.
TEST(Popup_Kidslock, QuestionFormatIsTolerant) {
  struct Row {
    const char* format;
    const char* expected;
  };
  const Row rows[] = {
      {"{0} {1} {2}", "Y G B"},
      {"{2}{1}{0}{0}", "BGYY"},
      {"Tap {0} {x} {3} {{1}} {2", "Tap Y {x} {3} {G} {2"},
      {"}{ {} {-1} {1", "}{ {} {-1} {1"},
      {"", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(Kidslock::FormatQuestion(r.format, "Y", "G", "B"), r.expected) << r.format;
}

// With Arabic text shaping in force the assembled title is shaped.
TEST(Popup_Kidslock, ArabicTitleIsShaped) {
  LockStage s;
  Localize::LocalizeResourceManager::Instance()->isUseArabic = true;
  s.lock->SetQuestion("المس {0} ثم {1} ثم {2}", "الأصفر", "الأخضر", "الأزرق");
  const std::string words[] = {"الأصفر", "الأخضر", "الأزرق"};
  const std::vector<int>& o = s.lock->correctList();
  std::string logical = "المس " + words[o[0]] + " ثم " + words[o[1]] + " ثم " + words[o[2]];
  EXPECT_EQ(s.lock->titleText->text(), text::ShapeArabic(logical));
  EXPECT_NE(s.lock->titleText->text(), logical);
}

}  // namespace Pavix::Module::Test
