// The companion in a stage, its thank-you popup and the game popup, played from
// the shipped templates on the stepped clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/animation_state.h"
#include "game/frame/reward/game_popup.h"
#include "game/frame/reward/reward_test_support.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/reward/tuffaloo_popup.h"
#include "module/sound/extension.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

constexpr float kAppear = 0.6f;     // the content's appear animation
constexpr float kNarration = 2.5f;  // "narr_princess_end"

struct Current {
  std::string name;
  bool loop = false;
};

Current Playing(SkeletonAnimation* s) {
  auto entry = s->AnimationState()->GetCurrent(0);
  return entry ? Current{entry->AnimationName(), entry->Loop()} : Current{};
}

std::string SkinOf(SkeletonAnimation* s) { return s->Skeleton()->skin() ? s->Skeleton()->skin()->name() : ""; }

struct Companion {
  Companion() {
    GameData::Instance()->aniPrefix = "game01_hair/";
    t = r.Make("Tuffaloo")->GetComponent<Tuffaloo>();
    spine = t->spineTuffaloo.Get();
  }
  bool NarrationPlaying() {
    return Pavix::Module::Sound::SoundManager::Instance()->Extension()->IsPlaying("narr_princess_end");
  }
  RewardHarness r;
  Tuffaloo* t = nullptr;
  SkeletonAnimation* spine = nullptr;
};

// InGameShow: shown at scale 1, appears, talks while the narration plays; at its
// end reverseStart runs before "out", and the callback after it, with the
// companion hidden and its idle set once.
TEST(Frame_Tuffaloo, InGameShowLeavesAfterTheNarration) {
  Companion c;
  c.t->Init(GameData::ERaceType::asian);
  EXPECT_EQ(SkinOf(c.spine), "flower");
  c.spine->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Current atReverse, atDone;
  bool activeAtDone = true;
  float reverseAt = -1, doneAt = -1;
  c.t->InGameShow(
      "narr_princess_end",
      [&] {
        atReverse = Playing(c.spine);
        reverseAt = c.r.Now();
      },
      [&] {
        atDone = Playing(c.spine);
        activeAtDone = c.spine->gameObject()->activeSelf();
        doneAt = c.r.Now();
      });
  EXPECT_TRUE(c.spine->gameObject()->activeInHierarchy());
  EXPECT_EQ(c.spine->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(Playing(c.spine).name, "game01_hair/appear");
  c.r.h.Advance(kAppear + 0.1f);
  EXPECT_EQ(Playing(c.spine).name, "game01_hair/talk");
  EXPECT_TRUE(Playing(c.spine).loop);
  EXPECT_TRUE(c.NarrationPlaying());

  ASSERT_TRUE(c.r.h.StepUntil([&] { return doneAt >= 0; }));
  EXPECT_EQ(atReverse.name, "game01_hair/talk") << "reverseStart runs before the out animation";
  EXPECT_GE(reverseAt, kAppear + kNarration);
  EXPECT_GT(doneAt, reverseAt);
  EXPECT_EQ(atDone.name, "game01_hair/idle");
  EXPECT_FALSE(atDone.loop);
  EXPECT_FALSE(activeAtDone);
  EXPECT_FALSE(c.r.h.log().ContainsAt(LogLevel::Error, ""));
}

// InGameClear: the scale is left alone; at the narration's end the callback runs,
// then the companion idles looping and stays shown.
TEST(Frame_Tuffaloo, InGameClearStaysIdling) {
  Companion c;
  c.spine->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Current atDone;
  int calls = 0;
  c.t->InGameClear([&] { atDone = Playing(c.spine); ++calls; }, "narr_princess_end");
  EXPECT_EQ(c.spine->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
  ASSERT_TRUE(c.r.h.StepUntil([&] { return calls > 0; }));
  EXPECT_EQ(atDone.name, "game01_hair/talk");
  EXPECT_EQ(Playing(c.spine).name, "game01_hair/idle");
  EXPECT_TRUE(Playing(c.spine).loop);
  c.r.h.Advance(3.0f);
  EXPECT_TRUE(c.spine->gameObject()->activeSelf());
  EXPECT_EQ(Playing(c.spine).name, "game01_hair/idle");
  EXPECT_EQ(calls, 1);
}

// A narration missing from the sheet counts as ended in the frame after the
// companion starts talking, with a log line; the stage goes on.
TEST(Frame_Tuffaloo, MissingNarrationGoesOnInTheNextFrame) {
  Companion c;
  float doneAt = -1;
  c.t->InGameClear([&] { doneAt = c.r.Now(); }, "narr_missing");
  ASSERT_TRUE(c.r.h.StepUntil([&] { return doneAt >= 0; }));
  EXPECT_TRUE(c.r.h.log().Contains("the narration \"narr_missing\" did not start"));
  EXPECT_GE(doneAt, kAppear);
  EXPECT_LE(doneAt, kAppear + 3.0f / 60.0f);
  EXPECT_EQ(Playing(c.spine).name, "game01_hair/idle");
}

// Animations the skeleton lacks are logged and count as completed, so the
// companion's sequence and its callbacks still run.
TEST(Frame_Tuffaloo, MissingAnimationsGoOn) {
  Companion c;
  GameData::Instance()->aniPrefix = "nowhere/";
  int reverse = 0, done = 0;
  c.t->InGameShow("narr_princess_end", [&] { ++reverse; }, [&] { ++done; });
  ASSERT_TRUE(c.r.h.StepUntil([&] { return done > 0; }));
  EXPECT_EQ(reverse, 1);
  EXPECT_TRUE(c.r.h.log().Contains("\"nowhere/appear\" did not play"));
  EXPECT_FALSE(c.spine->gameObject()->activeSelf());
}

// The thank-you popup stands still until shown; Show fades the back to 0.5,
// scales the companion in, thanks with the popup animation (its event logged)
// and the particle, then hides: back and companion out, object and particle
// still active, then the callback.
TEST(Frame_TuffalooPopup, StillUntilShownThenThanksAndHides) {
  RewardHarness r;
  GameObject* root = r.Make("TuffalooPopup");
  auto* popup = root->GetComponent<TuffalooPopup>();
  SkeletonAnimation* spine = popup->spineTuffaloo.Get();
  popup->Init(GameData::ERaceType::black);
  EXPECT_EQ(SkinOf(spine), "star");
  EXPECT_EQ(spine->timeScale(), 0.0f);
  r.h.Advance(1.0f);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(spine->transform()->localScale(), Vector3(0, 0, 0));

  bool backAtDone = true, companionAtDone = true;
  float doneAt = -1;
  const float shownAt = r.Now();
  popup->Show([&] {
    doneAt = r.Now();
    backAtDone = popup->back->color().a > 1e-4f;
    companionAtDone = spine->transform()->localScale().x > 1e-4f;
  });
  EXPECT_TRUE(root->activeSelf());
  r.h.Advance(TuffalooPopup::kSeconds + 0.05f);
  EXPECT_NEAR(popup->back->color().a, 0.5f, 1e-3f);
  EXPECT_NEAR(spine->transform()->localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(spine->timeScale(), 1.0f);
  EXPECT_EQ(Playing(spine).name, "popup/tuffaloo");
  EXPECT_TRUE(popup->particle->activeSelf());
  ASSERT_TRUE(r.h.StepUntil([&] { return doneAt >= 0; }));
  EXPECT_TRUE(r.h.log().Contains("thank"));
  EXPECT_GE(doneAt - shownAt, 0.5f + 2.4f + 0.5f - 1e-3f);
  EXPECT_FALSE(backAtDone);
  EXPECT_FALSE(companionAtDone);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(popup->particle->activeSelf());
}

// GamePopup: shown with the back at 0.5 and the body at scale 1; Hide leaves
// it inactive before its callback runs.
TEST(Frame_GamePopup, ShowsAndHidesInactive) {
  RewardHarness r;
  GameObject* root = r.Make("GamePopup");
  auto* popup = root->GetComponent<GamePopup>();
  int shown = 0;
  popup->Show([&] { ++shown; });
  EXPECT_TRUE(root->activeSelf());
  ASSERT_TRUE(r.h.StepUntil([&] { return shown > 0; }));
  EXPECT_NEAR(popup->back->color().a, 0.5f, 1e-3f);
  EXPECT_NEAR(popup->popupBack->transform()->localScale().x, 1.0f, 1e-4f);
  bool activeAtDone = true;
  int hidden = 0;
  popup->Hide([&] {
    activeAtDone = root->activeSelf();
    ++hidden;
  });
  ASSERT_TRUE(r.h.StepUntil([&] { return hidden > 0; }));
  EXPECT_FALSE(activeAtDone);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_NEAR(popup->back->color().a, 0.0f, 1e-3f);
  EXPECT_FALSE(r.h.log().ContainsAt(LogLevel::Error, ""));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
