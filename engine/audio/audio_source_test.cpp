/*
 * Drives audio sources on the null output with a stepped clock, so each timing is exact and no
 * device is needed. The fixture installs audio into a fresh engine; tests make sources with short
 * clips, advance time through Frames at 64 frames a second, and then read the source, the mixer's
 * voice count or the list of recorded plays. Clip lengths are multiples of 1/16 s, or 4 frames, so
 * an end falls exactly on a frame and can be checked from both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/install.h"
#include "engine/core/core.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so clip ends land on frames

// Records what Update sees each frame.
struct Watcher : Component {
  AudioSource* source = nullptr;
  std::vector<bool> playing;
  std::vector<double> clock;
  // Both values are taken in the same Update, so each answer can be judged against the clock it
  // was given at.
  void Update() override {
    playing.push_back(source->isPlaying());
    clock.push_back(AudioSettings::dspTime());
  }
};

class Audio_Source : public ::testing::Test {
 protected:
  // InstallAudio has to come first, as it provides the AudioSystem fetched next.
  void SetUp() override {
    InstallAudio(engine);
    audio = &engine.Get<AudioSystem>();
  }
  static std::shared_ptr<AudioClip> Clip(double seconds, const char* name = "clip") {
    // One channel at 8000 Hz: 0.25 s makes 2000 frames and exactly 2000 samples. A count that did
    // not match would make Create drop the data and leave a silent clip.
    return AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000, std::vector<float>(seconds * 8000, 0.5f));
  }
  // The clip is set after the component is added, so playOnAwake finds none when the source is
  // enabled and nothing plays until the test asks.
  AudioSource* Source(double seconds, const char* name = "S") {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->SetClip(Clip(seconds));
    return s;
  }
  Watcher* Watch(AudioSource* s) {
    auto* w = s->gameObject()->AddComponent<Watcher>();
    w->source = s;
    return w;
  }
  // n frames take n/64 s, so 16 frames are 0.25 s.
  void Frames(int n) { engine.RunFrames(n, 64.0f); }
  Engine engine;
  AudioSystem* audio = nullptr;
};

TEST_F(Audio_Source, TheClockFollowsTheSteppedEngineClock) {
  EXPECT_STREQ(audio->outputName(), "null");
  EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 0.0);
  Frames(32);
  EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 0.5);
}

TEST_F(Audio_Source, ScheduledStartReportsPlayingWhileItWaits) {
  AudioSource* s = Source(0.25);
  s->PlayScheduled(AudioSettings::dspTime() + 0.5);
  EXPECT_TRUE(s->isPlaying());
  // 0.25 s, halfway through the wait.
  Frames(16);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Frames(24);  // 0.625 s: 0.125 s into the clip
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.125f);
  Frames(8);  // 0.75 s: the clip ran out at this frame's Audio phase
  EXPECT_FALSE(s->isPlaying());
  ASSERT_EQ(audio->played().size(), 1u);
  // The record holds the time the play was due, not the time PlayScheduled was called, which was
  // 0.
  EXPECT_DOUBLE_EQ(audio->played()[0].start, 0.5);
}

TEST_F(Audio_Source, TheEndIsSeenInTheFrameAfterTheClipsLength) {
  // Moves the clock off zero, so the end is shown to count from the play call and not from the
  // engine's start.
  Frames(1);
  AudioSource* s = Source(0.5);
  Watcher* w = Watch(s);
  s->Play();  // at 1/64 s; ends at 33/64 s
  Frames(40);
  ASSERT_EQ(w->playing.size(), 40u);
  for (size_t i = 0; i < w->playing.size(); ++i) {
    // Update runs before the Audio phase that retires the voice, so the comparison includes 33/64
    // itself.
    const bool expected = w->clock[i] <= 33.0 / 64.0;  // the frame that reaches the end still reads true
    EXPECT_EQ(w->playing[i], expected) << "frame at " << w->clock[i];
  }
}

TEST_F(Audio_Source, PauseHoldsItPastItsEndAndUnpauseFinishesTheRest) {
  AudioSource* s = Source(0.25);
  s->Play();
  Frames(8);  // 0.125 s in
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // A full second, four times the clip's length, passes while it is held.
  Frames(64);
  EXPECT_FLOAT_EQ(s->time(), 0.125f);
  EXPECT_EQ(audio->mixer().VoiceCount(), 1u);  // held, not ended
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // 0.125 s are left, which is 8 frames: still playing after 7, ended with the next.
  Frames(7);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio_Source, PausingAWaitingStartPushesItBack) {
  AudioSource* s = Source(0.25);
  s->PlayDelayed(0.25f);
  Frames(8);
  s->Pause();
  // Without the pause, the start at 0.25 s and the end at 0.5 s would both have passed by now, at
  // 0.625 s.
  Frames(32);
  s->UnPause();
  Frames(8);  // 0.125 s of wait left before the pause, now used up
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Frames(16);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio_Source, ALoopingSourceNeverEndsAndLeavingTheLoopPlaysTheTurnOut) {
  AudioSource* s = Source(0.25);
  s->SetLoop(true);
  s->Play();
  // 3.0625 s is twelve whole turns of 0.25 s plus 0.0625 s.
  Frames(64 * 3 + 4);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0625f);
  s->SetLoop(false);
  // The turn has 0.1875 s or 12 frames left, so it still plays after 11.
  Frames(11);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio_Source, DestroyingOrDisablingASourceStopsIt) {
  AudioSource* a = Source(1.0, "A");
  AudioSource* b = Source(1.0, "B");
  a->Play();
  b->Play();
  b->PlayOneShot(Clip(1.0));
  // One voice for A, and two for B with its one-shot.
  EXPECT_EQ(audio->mixer().VoiceCount(), 3u);
  Destroy(a->gameObject());
  Frames(1);  // the destroy lands at the frame's end
  EXPECT_EQ(audio->mixer().VoiceCount(), 2u);
  // Deactivating calls OnDisable at once, so no frame is run before the check, and the one-shot
  // ends along with the main voice.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(audio->mixer().VoiceCount(), 0u);
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(Audio_Source, ManySourcesEndOnTheirOwnTimesAndMuteKeepsTheTiming) {
  std::vector<AudioSource*> sources;
  for (int i = 1; i <= 12; ++i) {
    // Source i lasts i/16 s, so each round of 4 frames ends exactly one more.
    sources.push_back(Source(i / 16.0));
    // Every second source is muted; were mute to stop or hold a voice, the even ones would break
    // the pattern below.
    sources.back()->SetMute(i % 2 == 0);
    sources.back()->Play();
  }
  for (int i = 1; i <= 12; ++i) {
    Frames(4);  // 1/16 s
    for (int j = 1; j <= 12; ++j) EXPECT_EQ(sources[j - 1]->isPlaying(), j > i) << "source " << j << " at " << i;
  }
  EXPECT_EQ(audio->mixer().VoiceCount(), 0u);
}

TEST_F(Audio_Source, OneShotsPlayBesideTheMainClipAndAreRecorded) {
  AudioSource* s = Source(1.0, "Button");
  s->SetVolume(0.5f);
  s->PlayOneShot(Clip(0.25, "click"), 0.5f);
  // Only the main voice counts here, though the mixer holds one for the click.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->mixer().VoiceCount(), 1u);
  ASSERT_EQ(audio->played().size(), 1u);
  const PlayRecord& r = audio->played()[0];
  EXPECT_EQ(r.clip, "click");
  EXPECT_EQ(r.object, "Button");
  // Source volume 0.5 times the scale 0.5.
  EXPECT_FLOAT_EQ(r.volume, 0.25f);
  EXPECT_TRUE(r.oneShot);
  Frames(16);
  EXPECT_EQ(audio->mixer().VoiceCount(), 0u);
}

TEST_F(Audio_Source, PlayOnAwakeVolumeClampAndPlayWithoutAClip) {
  LogCapture log;
  auto* empty = GameObject::Create("Empty")->AddComponent<AudioSource>();
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());
  EXPECT_TRUE(log.Contains("AUDIO: \"Empty\" was asked to play without a clip"));
  empty->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(empty->volume(), 1.0f);
  empty->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(empty->volume(), 0.0f);

  GameObject* go = GameObject::Create("Awake");
  // Inactive while it is set up, so the clip is already there when OnEnable first runs.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->SetClip(Clip(0.5));
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  // The clip stays set, so only the flag can explain the silence after the next enabling.
  s->SetPlayOnAwake(false);
  go->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio_Source, SceneDataSetsTheFieldsAndTheClipByPath) {
  // The fixture's engine is built with a default configuration, so loading a scene takes a second
  // one pointed at the test data.
  EngineConfig cfg;
  cfg.assetsDir = std::string(QV_TEST_DATA_DIR) + "/testdata";
  Engine e(cfg);
  InstallAudio(e);
  ASSERT_TRUE(e.scenes().LoadSceneImmediate("AudioScene"));
  auto* music = GameObject::Find("Music")->GetComponent<AudioSource>();
  auto* quiet = GameObject::Find("Quiet")->GetComponent<AudioSource>();
  ASSERT_TRUE(music && quiet);
  EXPECT_EQ(music->clip()->name(), "beep");
  EXPECT_TRUE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_TRUE(music->isPlaying());  // played on creation
  EXPECT_TRUE(quiet->mute());
  EXPECT_FALSE(quiet->isPlaying());
}

}  // namespace
