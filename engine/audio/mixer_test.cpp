/*
 * Checks the mixer without a device by passing clock times by hand. Ramp builds clips at 100 Hz
 * and the Mix helper renders at that same rate, so one output frame is one clip sample, or 0.01 s,
 * and expected values can be read straight from the ramp.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.h"

using namespace engine;

namespace {

// Samples climb 0.1, 0.2, 0.3 and so on; channels after the first are negated, so a swapped or
// copied channel shows up.
std::shared_ptr<AudioClip> Ramp(int frames, int channels = 1) {
  std::vector<float> d;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) d.push_back((i + 1) / 10.0f * (c == 0 ? 1.0f : -1.0f));
  return AudioClip::Create("ramp", frames, channels, 100, d);
}

// Mixes `frames` output frames at the clip's rate (100 Hz), starting at `time`.
std::vector<float> Mix(const Mixer& m, int frames, int channels, double time) {
  // The 9.0 filler would show through wherever Mix failed to write.
  std::vector<float> out(static_cast<size_t>(frames * channels), 9.0f);
  m.Mix(out.data(), frames, channels, 100, time);
  return out;
}

TEST(Audio_Mixer, AVoiceSoundsFromItsStartTimeAtItsVolumeAndStopsAtItsEnd) {
  Mixer m;
  // A start of 0.02 s is two silent frames, then the ramp at half volume, then silence after the
  // third sample.
  m.Start({Ramp(3), 0.02, false, false, 0.5f});
  EXPECT_EQ(Mix(m, 6, 1, 0.0), (std::vector<float>{0, 0, 0.05f, 0.1f, 0.15f, 0}));
}

TEST(Audio_Mixer, MonoFeedsBothChannelsStereoKeepsItsOwn) {
  Mixer mono, stereo;
  mono.Start({Ramp(2), 0.0, false, false, 1.0f});
  stereo.Start({Ramp(2, 2), 0.0, false, false, 1.0f});
  EXPECT_EQ(Mix(mono, 2, 2, 0.0), (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f}));
  EXPECT_EQ(Mix(stereo, 2, 2, 0.0), (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f}));
}

TEST(Audio_Mixer, LoopsWrapMutedAndPausedVoicesAreSilentAndSumsClip) {
  Mixer m;
  m.Start({Ramp(2), 0.0, true, false, 1.0f});
  EXPECT_EQ(Mix(m, 5, 1, 0.0), (std::vector<float>{0.1f, 0.2f, 0.1f, 0.2f, 0.1f}));
  Mixer quiet;
  quiet.Start({Ramp(2), 0.0, false, true, 1.0f});
  // One voice is muted and the other paused, so both ways of being silent are covered in one
  // block.
  Mixer::VoiceId held = quiet.Start({Ramp(2), 0.0, false, false, 1.0f});
  quiet.Pause(held, 0.0);
  EXPECT_EQ(Mix(quiet, 2, 1, 0.0), (std::vector<float>{0, 0}));
  Mixer loud;
  for (int i = 0; i < 8; ++i) loud.Start({Ramp(1), 0.0, false, false, 1.0f});
  // Eight voices of 0.1 are added in float, hence the tolerance.
  EXPECT_NEAR(Mix(loud, 1, 1, 0.0)[0], 0.8f, 1e-6f);
  auto big = AudioClip::Create("big", 1, 1, 100, {0.9f});
  loud.Start({big, 0.0, false, false, 1.0f});
  EXPECT_EQ(Mix(loud, 1, 1, 0.0)[0], 1.0f);  // 1.7 clipped
}

TEST(Audio_Mixer, EndFinishedLeavesLoopingPausedAndWaitingVoices) {
  Mixer m;
  Mixer::VoiceId ends = m.Start({Ramp(10), 0.0, false, false, 1.0f});  // 0.1 s
  Mixer::VoiceId loops = m.Start({Ramp(10), 0.0, true, false, 1.0f});
  Mixer::VoiceId paused = m.Start({Ramp(10), 0.0, false, false, 1.0f});
  Mixer::VoiceId waits = m.Start({Ramp(10), 5.0, false, false, 1.0f});
  m.Pause(paused, 0.05);
  // At 0.09 the 0.1 s clip has not reached its end; at 0.1 it has. By 3.0 the waiting voice, due
  // at 5.0, has not begun.
  EXPECT_TRUE(m.EndFinished(0.09).empty());
  EXPECT_EQ(m.EndFinished(0.1), std::vector<Mixer::VoiceId>{ends});
  EXPECT_TRUE(m.EndFinished(3.0).empty());
  EXPECT_TRUE(m.Exists(loops) && m.Exists(paused) && m.Exists(waits));
  EXPECT_DOUBLE_EQ(m.Position(paused, 3.0), 0.05);
  EXPECT_NEAR(m.Position(loops, 0.25), 0.05, 1e-12);
  EXPECT_DOUBLE_EQ(m.Position(waits, 3.0), 0.0);
}

}  // namespace
