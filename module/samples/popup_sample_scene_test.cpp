/*
 * Drives the popup sample scene through its buttons and reads the outcome from the captured log,
 * the popup manager's top popup and active count, and whether the test canvas can be found. A test
 * first makes a PopupSample, which loads the scene and runs one frame. It then alternates an
 * action with Advance, so that opening and closing can finish before the state is read. Controls
 * inside a popup are triggered by calling their completion handlers or events directly, not by a
 * simulated touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "module/popup/image4_button.h"
#include "module/popup/kidslock.h"
#include "module/popup/popup_manager.h"
#include "module/popup/review_input.h"
#include "module/popup/review_star.h"
#include "module/popup/setting.h"
#include "module/popup/toast.h"
#include "module/samples/popup_sample_scene.h"
#include "module/samples/samples_test_support.h"

using namespace engine;

namespace Pavix::Module::Popup {

// Empties one slot of the manager's template table, indexed by the numeric value of the popup
// kind, so that a test can make one kind impossible to create while the other slots stay filled.
struct PopupManagerTestAccess {
  static void DropTemplate(PopupManager& m, EType kind) { m._popupPrefabs[static_cast<size_t>(kind)] = nullptr; }
};

}  // namespace Pavix::Module::Popup

namespace Pavix::Module::Test {

namespace {

using Popup::PopupBase;
using Popup::PopupManager;

PopupManager& Manager() { return *PopupManager::Instance(); }

// Goes through Find, so it reaches a button only while its canvas is active. ASSERT_NE returns
// from this function alone: after a missing path the calling test still runs on.
void Click(const std::string& path) {
  GameObject* go = GameObject::Find(path);
  ASSERT_NE(go, nullptr) << path;
  go->GetComponent<ui::Button>()->Press();
}

// Relies on Find passing over inactive objects: a canvas that is hidden but still exists counts as
// not shown.
bool CanvasShown() { return GameObject::Find("Canvas") != nullptr; }

// The log lines since `from`, in order, that are among `wanted`.
std::vector<std::string> Lines(const LogCapture& log, size_t from, const std::vector<std::string>& wanted) {
  std::vector<std::string> out;
  std::vector<LogRecord> all = log.Records();
  // A line counts when its whole text equals a wanted one. Log order and repeats are kept, so a
  // comparison with {"success", "destroy"} fails if the two are swapped or one is logged twice.
  for (size_t i = from; i < all.size(); ++i)
    for (const std::string& w : wanted)
      if (all[i].text == w) out.push_back(w);
  return out;
}

struct PopupSample {
  PopupSample() : h(SamplesConfig()) {
    // EXPECT is used because the fatal ASSERT form returns from the enclosing function, which a
    // constructor does not allow.
    EXPECT_TRUE(h.LoadScene("Sample_Popup"));
    h.Step(1);
  }
  Harness h;
};

}  // namespace

// The settings chain on track 0: the stars hide the settings, the review hides
// the stars; closing the review removes the stars and brings the settings back.
// The test canvas hides while a popup is open.
TEST(Samples_Popup, TheTrackChainHidesAndRewinds) {
  PopupSample s;
  EXPECT_TRUE(CanvasShown());
  Click("Canvas/Track0");
  s.h.Advance(0.5f);
  EXPECT_FALSE(CanvasShown());
  auto* setting = dynamic_cast<Popup::Scripts::Types::Setting*>(Manager().Top());
  ASSERT_NE(setting, nullptr);
  // The popup must be on top and fully open before its button is completed, hence the half second
  // advanced above.
  setting->likeButton->OnComplete();
  s.h.Advance(0.5f);
  EXPECT_TRUE(s.h.log().Contains("clicked 좋아요 button"));
  EXPECT_FALSE(setting->gameObject()->activeSelf());
  // Held as a Ref because this popup is destroyed later in the test: the Ref then tests false,
  // where a raw pointer would dangle.
  Ref<PopupBase> stars(Manager().Top());
  ASSERT_NE(dynamic_cast<Popup::ReviewStar*>(stars.Get()), nullptr);
  // The event carries a zero-based star index while the log shows a count, so index 3 gives "start
  // : 4".
  stars->GetComponent<Popup::ReviewStar>()->onClickStar.Invoke(3);
  s.h.Advance(0.5f);
  EXPECT_TRUE(s.h.log().Contains("start : 4"));
  EXPECT_FALSE(stars->gameObject()->activeSelf());
  auto* review = dynamic_cast<Popup::ReviewInput*>(Manager().Top());
  ASSERT_NE(review, nullptr);
  review->contentsInput->SetText("좋아요!");
  review->confirmButton->OnComplete();
  EXPECT_TRUE(s.h.log().Contains("send message : 좋아요!"));
  // One call removes two popups: the review on top and the hidden stars beneath it. Of the three
  // opened, the settings remain, which makes the active count 1 and keeps the canvas hidden until
  // the second call.
  Manager().DestroyPopup();
  s.h.Advance(0.5f);
  EXPECT_TRUE(s.h.log().Contains("OnClickSimpleOneButton onDestroyed"));
  EXPECT_FALSE(stars);
  EXPECT_TRUE(setting->gameObject()->activeSelf());
  EXPECT_EQ(Manager().ActiveCount(), 1);
  EXPECT_FALSE(CanvasShown());
  Manager().DestroyPopup();
  s.h.Advance(0.5f);
  EXPECT_TRUE(CanvasShown());
}

// The kids lock solved: "success", then "destroy" from the close it asks for.
TEST(Samples_Popup, TheKidslockLogsSuccessThenDestroy) {
  PopupSample s;
  Click("Canvas/Extension7");
  s.h.Advance(0.5f);
  auto* lock = dynamic_cast<Popup::Kidslock*>(Manager().Top());
  ASSERT_NE(lock, nullptr);
  // Marks the end of the log before the lock is solved, so that lines from opening it cannot enter
  // the comparison.
  const size_t from = s.h.log().Records().size();
  // Releases the circles in the order of the lock's own answer, so the test holds for whichever
  // answer this lock has.
  for (int i : lock->correctList()) lock->Circle(i)->onRelease.Invoke();
  s.h.Advance(0.5f);
  EXPECT_EQ(Lines(s.h.log(), from, {"success", "destroy"}), (std::vector<std::string>{"success", "destroy"}));
  // The test never calls DestroyPopup, so a count of 0 shows that solving the lock closed it.
  EXPECT_EQ(Manager().ActiveCount(), 0);
}

// A plain popup's created, exit and destroyed lines; the four pictures' choice;
// the toast's text; a popup the manager cannot make gets no further calls.
TEST(Samples_Popup, PlainPopupsToastAndAMissingTemplate) {
  PopupSample s;
  Click("Canvas/Simple0");
  s.h.Advance(1.0f);
  EXPECT_TRUE(s.h.log().Contains("OnClickSimpleOneButton onCreateed"));
  Manager().Top()->exitButton->OnComplete();
  s.h.Advance(1.0f);
  EXPECT_TRUE(s.h.log().Contains("Click exit button"));
  EXPECT_TRUE(s.h.log().Contains("OnClickSimpleOneButton onDestroyed"));
  EXPECT_EQ(Manager().ActiveCount(), 0);

  Click("Canvas/Simple8");
  s.h.Advance(1.0f);
  auto* images = dynamic_cast<Popup::Image4Button*>(Manager().Top());
  ASSERT_NE(images, nullptr);
  // Unlike the star index, the picture index is logged unchanged: 2 gives "Clicked image button
  // 2".
  images->OnClickImageButton(2);
  EXPECT_TRUE(s.h.log().Contains("Clicked image button 2"));
  EXPECT_FALSE(CanvasShown());
  DirectorOf<Popup::SampleScene>()->simpleTestCallbackList[9]();  // OnDestroyPopup (its button is hidden)
  s.h.Advance(1.0f);
  EXPECT_EQ(Manager().ActiveCount(), 0);
  EXPECT_TRUE(s.h.log().Contains("OnClickImage4Button onDestroyed"));

  Click("Canvas/Toast");
  s.h.Step(2);
  const std::vector<std::string> texts = {"타볼리 여름휴가에 오신 걸 진심으로 정말로 환영합니다아~~", "리뷰 감사합니다.",
                                          "타볼리 월드와 함께 라면~"};
  std::string shown;
  // Keeps the text of the last toast found. With no toast at all `shown` stays empty, which is not
  // among the three texts, so the check below fails then too.
  for (Popup::Toast* t : Manager().toastRoot()->gameObject()->GetComponentsInChildren<Popup::Toast>())
    shown = t->messageText()->text();
  EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;

  // Has to come before the click, since the template must already be gone when the popup is
  // requested.
  Popup::PopupManagerTestAccess::DropTemplate(Manager(), Popup::EType::Home);
  const size_t from = s.h.log().Records().size();
  Click("Canvas/Simple7");
  s.h.Advance(1.0f);
  EXPECT_TRUE(Lines(s.h.log(), from, {"OnClickHome onCreateed", "OnClickHome onDestroyed"}).empty());
  EXPECT_EQ(Manager().ActiveCount(), 0);
}

}  // namespace Pavix::Module::Test
