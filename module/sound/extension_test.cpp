/*
 * Checks repeat loops against a timeline: the tests let a set time pass, then compare the recorded
 * start times of a key with the expected ones. The main row has a 0.5 s clip and a 1.5 s interval,
 * so its starts fall at 0, 2, 4 s and so on after Play.
 */
#include "module/sound/extension.h"

#include <gtest/gtest.h>

#include "module/sound/sound_test_support.h"

namespace Pavix::Module::Sound::testing {
namespace {

class Sound_Loop : public SoundTest {
 protected:
  void SetUp() override {
    AddRow("eff_twinkle", ESoundType::Effect, 0.5, {.loop = true, .interval = 1.5f, .overlap = 1});
    AddRow("eff_pop", ESoundType::Effect, 0.5);
    Init();
  }
  // Each start lies within two frames after the expected time (the first play waits a frame).
  void ExpectStartsNear(const std::vector<double>& expected) {
    std::vector<double> got = Starts("eff_twinkle");
    // Must stop here on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_GE(got[i], expected[i]) << i;
      EXPECT_LE(got[i], expected[i] + 2 * kFrame) << i;
    }
  }
};

TEST_F(Sound_Loop, RepeatsEveryClipLengthPlusIntervalAndOutlivesStopAll) {
  const double t0 = Now();
  SourceData rec = Ext().Play("eff_twinkle", [] { ADD_FAILURE() << "a repeat loop has no end callback"; });
  EXPECT_FLOAT_EQ(rec.length, -1.0f);
  EXPECT_TRUE(rec.key.empty());
  Seconds(0.25);
  EXPECT_TRUE(Ext().IsPlaying("eff_twinkle"));
  // A second loop would add starts of its own and break the count of three at the end.
  Ext().Play("eff_twinkle");  // one loop per key
  Seconds(0.75);              // t = 1: between two plays
  EXPECT_FALSE(Ext().IsPlaying("eff_twinkle"));
  Seconds(1.5);  // t = 2.5
  Manager().StopAll();
  Seconds(2.0);  // t = 4.5
  // The start at 4 s comes after StopAll at 2.5 s, which proves that the loop survived it.
  ExpectStartsNear({t0, t0 + 2.0, t0 + 4.0});
}

TEST_F(Sound_Loop, StopOfTheKeyEndsTheLoopAndLetsThePlayUnderWayFinish) {
  const double t0 = Now();
  Ext().Play("eff_twinkle");
  Seconds(2.25);  // the second play is under way
  Ext().Stop("eff_twinkle");
  EXPECT_TRUE(Ext().IsPlaying("eff_twinkle"));
  Seconds(0.5);
  EXPECT_FALSE(Ext().IsPlaying("eff_twinkle"));
  // Runs to t = 6.75, past the starts at 4 and 6 s that a surviving loop would have made.
  Seconds(4);
  ExpectStartsNear({t0, t0 + 2.0});
  Ext().Play("eff_twinkle");  // a stopped loop can start again
  Seconds(0.25);
  EXPECT_TRUE(Ext().IsPlaying("eff_twinkle"));
}

TEST_F(Sound_Loop, StopLoopsByKeyListOrAllLeavesOtherSoundsAlone) {
  AddRow("eff_sparkle", ESoundType::Effect, 0.5, {.loop = true, .interval = 0.5f});
  // Run again after the new row is added, so that the sheet in use includes it.
  Init();
  Ext().PlayEffectLoopWithInterval("eff_twinkle", 0.0f, 1.5f);
  Ext().PlayEffectLoopWithInterval("eff_sparkle", 1.0f, 0.5f);
  Ext().Play("eff_pop");
  Ext().StopEffectLoopWithInterval({"eff_twinkle", "not_a_loop"});
  Seconds(1.25);
  // Even a delay of 0 waits a frame, so a loop stopped right after its start never plays.
  EXPECT_TRUE(Starts("eff_twinkle").empty());
  EXPECT_EQ(Starts("eff_sparkle").size(), 1u);  // after its 1 s delay
  Ext().StopAllEffectLoopWithInterval();
  // Reaches t = 4.25; a loop still running would have started again at about 2, 3 and 4 s.
  Seconds(3);
  EXPECT_EQ(Starts("eff_sparkle").size(), 1u);
  EXPECT_EQ(Starts("eff_pop").size(), 1u);
}

}  // namespace
}  // namespace Pavix::Module::Sound::testing
