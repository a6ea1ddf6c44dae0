/*
 * Steps the demo scene frame by frame, checks which clips started, when, and what the label shows,
 * then taps a button and requires a log free of the module's warnings and errors.
 */
#include "module/sound/sound_demo.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "module/sound/sound_test_support.h"

namespace Pavix::Module::Sound::testing {
namespace {

class Sound_Demo : public SoundTest {};

TEST_F(Sound_Demo, MusicThenANarrationWhoseEndPlaysAnEffectAndAClickPlaysTheUiSound) {
  ASSERT_TRUE(h.LoadScene("Demo_Sound"));
  h.Step(2);
  EXPECT_TRUE(Ext().IsPlaying("bgm_demo"));
  EXPECT_TRUE(Ext().IsPlaying("narr_demo_hello"));
  // A play picks one of its row's clips at random, so the starts of both are added up.
  auto effects = [&] { return Starts("eff_demo_pop1").size() + Starts("eff_demo_pop2").size(); };
  // The 3.0 stands for the narration clip's length in seconds.
  const double narrationEnd = Starts("narr_demo_hello").at(0) + 3.0;
  ASSERT_TRUE(h.StepUntil([&] { return effects() == 1; }, 5.0f));
  EXPECT_GE(Now(), narrationEnd);
  EXPECT_LE(Now(), narrationEnd + 2 * kFrame);
  EXPECT_EQ(h.Find("Canvas/Label")->GetComponent<engine::ui::Text>()->text(), "Narration ended: effect");

  h.Tap({1280 / 2 - 220, 720 / 2 - 20});  // the Click button
  EXPECT_EQ(Starts("ui_demo_click").size(), 1u);
  EXPECT_TRUE(Ext().IsPlaying("bgm_demo"));
  EXPECT_FALSE(h.log().ContainsAt(engine::LogLevel::Warning, "SOUND:"));
  EXPECT_FALSE(h.log().ContainsAt(engine::LogLevel::Error, "SOUND:"));
}

}  // namespace
}  // namespace Pavix::Module::Sound::testing
