/*
 * Drives the sound manager through a test engine whose time moves only when a test steps it. A
 * test adds rows to a sheet, hands the sheet over with Init, plays sounds by key through the
 * Extension facade or the manager, and then advances frames with Seconds or Step. The outcome is
 * read from the returned SourceData records, the overlap counts, the live sources and the log. End
 * callbacks are counted in local variables, since how often and in which frame they run is the
 * main concern here.
 */
#include "module/sound/sound_manager.h"

#include <gtest/gtest.h>

#include "module/sound/sound_test_support.h"

namespace Pavix::Module::Sound::testing {
namespace {

using engine::GameObject;

class Sound_Manager : public SoundTest {};

TEST_F(Sound_Manager, CreationMakesTheFacadeAndFourRootsNamedWithTheirSourceCounts) {
  AddRow("narr_a", ESoundType::Narration, 1.0);
  Init();
  GameObject* go = Manager().gameObject();
  // Child 0 is the facade and the channel roots follow it: Bgm at 1, Narration at 2 and UI at 4.
  // Later lookups by index depend on this order.
  ASSERT_EQ(go->transform()->childCount(), 5);
  EXPECT_EQ(go->transform()->GetChild(0)->gameObject()->name(), "Extension");
  EXPECT_EQ(go->transform()->GetChild(1)->gameObject()->name(),
            "===[Bgm](0)==========================================");
  EXPECT_EQ(go->transform()->GetChild(4)->gameObject()->name(), "===[UI](0)==========================================");
  Manager().PlayNarrationByKey("narr_a");
  Manager().PlayNarrationByKey("narr_a");
  // The names are read after a frame has run. By then the root shows the count 2, and each source
  // carries its position under the root and its key.
  Step();
  GameObject* narr = go->transform()->GetChild(2)->gameObject();
  EXPECT_EQ(narr->name(), "===[Narration](2)==========================================");
  EXPECT_EQ(narr->transform()->GetChild(0)->gameObject()->name(), "[NARRATION] 0 : narr_a");
  EXPECT_EQ(narr->transform()->GetChild(1)->gameObject()->name(), "[NARRATION] 1 : narr_a");
}

TEST_F(Sound_Manager, OneBackgroundMusicAtATime) {
  AddRow("bgm_a", ESoundType::Bgm, 1.0, {.delay = 0.5f});
  AddRow("bgm_b", ESoundType::Bgm, 1.0);
  Init();
  int endedA = 0;
  // This callback must never run: the track loops until another one takes its place.
  SourceData first = Ext().Play("bgm_a", [&] { ++endedA; });
  EXPECT_EQ(first.key, "bgm_a");
  EXPECT_EQ(first.filename, "bgm_a");
  EXPECT_FLOAT_EQ(first.length, 1.0f);
  EXPECT_FLOAT_EQ(first.delay, 0.0f);  // recorded as 0, though the start waits 0.5 s
  // No frame has passed since Play, so Now() is still the time of the call and the scheduled start
  // lies 0.5 s ahead of it.
  EXPECT_DOUBLE_EQ(Starts("bgm_a").at(0), Now() + 0.5);
  Seconds(3);  // background music loops: still there long past its length
  // Asking for the track that already plays is refused with an empty record. It does not restart,
  // which is why only one start is on record for bgm_a.
  SourceData again = Ext().Play("bgm_a");
  EXPECT_TRUE(again.key.empty());
  EXPECT_FLOAT_EQ(again.length, 0.0f);
  EXPECT_EQ(Starts("bgm_a").size(), 1u);
  // A different key replaces the current track at once. Being replaced does not count as ending,
  // so endedA is still 0 at the end of the test.
  Ext().Play("bgm_b");
  EXPECT_FALSE(Ext().IsPlaying("bgm_a"));
  EXPECT_TRUE(Ext().IsPlaying("bgm_b"));
  Seconds(3);
  EXPECT_EQ(endedA, 0);
  EXPECT_TRUE(Ext().IsPlaying("bgm_b"));
}

TEST_F(Sound_Manager, NarrationsOverlapAndEachEndCallbackRunsOnceInTheFrameAfterItsEnd) {
  AddRow("narr_short", ESoundType::Narration, 0.5);
  AddRow("narr_long", ESoundType::Narration, 1.0);
  Init();
  const double start = Now();
  std::vector<double> shortEnds, longEnds;
  // The short clip's callback also checks that the longer narration is still playing, so one
  // narration's end leaves the other alone.
  Ext().Play("narr_short", [&] {
    shortEnds.push_back(Now());
    EXPECT_TRUE(Ext().IsPlaying("narr_long"));
  });
  SourceData rec = Ext().Play("narr_long", [&] { longEnds.push_back(Now()); });
  EXPECT_EQ(rec.eType, ESoundType::Narration);
  EXPECT_EQ(rec.eState, EAudioState::Playing);
  EXPECT_TRUE(Ext().IsPlaying("narr_short"));
  EXPECT_TRUE(Ext().IsPlaying("narr_long"));
  Seconds(0.5);
  EXPECT_TRUE(shortEnds.empty());  // the clip ran out in this frame; the callback waits for the next
  Step();
  ASSERT_EQ(shortEnds.size(), 1u);
  // The clip is exhausted at start + 0.5, and the callback runs one frame after that, hence the
  // added kFrame. The long clip follows the same rule at start + 1.0 + kFrame.
  EXPECT_DOUBLE_EQ(shortEnds[0], start + 0.5 + kFrame);
  EXPECT_FALSE(Ext().IsPlaying("narr_short"));  // gone with that frame
  // Two more seconds cover the end of the long clip and would also reveal a second run of the
  // short one's callback.
  Seconds(2);
  EXPECT_EQ(shortEnds.size(), 1u);
  ASSERT_EQ(longEnds.size(), 1u);
  EXPECT_DOUBLE_EQ(longEnds[0], start + 1.0 + kFrame);
}

TEST_F(Sound_Manager, StopBeforeTheEndRunsNoCallback) {
  AddRow("narr_a", ESoundType::Narration, 0.5);
  Init();
  int ended = 0;
  Ext().Play("narr_a", [&] { ++ended; });
  // Halfway through the 0.5 s clip, so Stop meets a source that is still sounding. The second that
  // follows would be enough for a late callback to show up.
  Seconds(0.25);
  Ext().Stop("narr_a");
  EXPECT_FALSE(Ext().IsPlaying("narr_a"));
  Seconds(1);
  EXPECT_EQ(ended, 0);
}

TEST_F(Sound_Manager, PausedChannelKeepsItsSourcePastTheEndAndEndsAfterResume) {
  AddRow("narr_a", ESoundType::Narration, 0.5);
  Init();
  int ended = 0;
  Ext().Play("narr_a", [&] { ++ended; });
  Seconds(0.25);
  Manager().PauseAllNarr();
  EXPECT_EQ(Manager().GetNarrationByKey("narr_a")->sourceData.eState, EAudioState::Pause);
  // The pause lasts four times the clip's full length. The source must neither be cleaned up nor
  // report its end meanwhile; 0.25 s of the clip is still to be played.
  Seconds(2);
  EXPECT_TRUE(Ext().IsPlaying("narr_a"));
  EXPECT_EQ(ended, 0);
  Manager().ResumeAllNarr();
  EXPECT_EQ(Manager().GetNarrationByKey("narr_a")->sourceData.eState, EAudioState::Playing);
  Seconds(0.25);  // the rest of the clip
  Step();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(Ext().IsPlaying("narr_a"));
}

TEST_F(Sound_Manager, FalsePlayConditionLogsAndPlaysSilentlyAndTheCallbackStillRuns) {
  AddRow("narr_a", ESoundType::Narration, 0.5, {.volume = 0.5f});
  Init();
  const char* kLine = "SoundManager => 사운드 출력조건이 맞지 않아 사운드가 출력되지 않습니다.";
  int asked = 0;
  // The returned handle is kept because it is needed below to remove this one condition again.
  auto no = Manager().AddPlayCustomCondition([] { return false; });
  // Returns true whenever it is asked, and counts the asking. The count shows whether evaluation
  // got past the first condition.
  Manager().AddPlayCustomCondition([&] { return ++asked > 0; });
  int ended = 0;
  Ext().Play("narr_a", [&] { ++ended; });
  EXPECT_TRUE(h.log().Contains(kLine));
  EXPECT_EQ(asked, 0);  // evaluation stops at the first false
  // The source exists and runs its course at volume 0 instead of being refused, so code waiting
  // for the end callback still gets it.
  EXPECT_FLOAT_EQ(Audio(Manager().GetNarrationByKey("narr_a"))->volume(), 0.0f);
  // The callback is due one frame after 0.5 s. The second frame is slack, and the silent source is
  // gone before the key is played again.
  Seconds(0.5 + 2 * kFrame);
  EXPECT_EQ(ended, 1);

  // With the false condition removed only the counting one is left, and that returns true. The
  // next play is therefore heard at the row's own volume of 0.5.
  Manager().RemovePlayCustomCondition(no);
  h.log().Clear();
  Ext().Play("narr_a");
  EXPECT_TRUE(Manager().CanPlayCustomCondition());
  EXPECT_FALSE(h.log().Contains(kLine));
  EXPECT_FLOAT_EQ(Audio(Manager().GetNarrationByKey("narr_a"))->volume(), 0.5f);
}

// --- Overlap counts -------------------------------------------------------------

TEST_F(Sound_Manager, OverlapLimitRefusesQuietlyUntilASourceEnds) {
  AddRow("eff_pop", ESoundType::Effect, 0.5, {.overlap = 2});
  Init();
  EXPECT_EQ(Ext().Play("eff_pop").key, "eff_pop");
  // Staggers the two sources: the first ends at 0.5 s and the second at 0.75 s. This allows a
  // moment when exactly one place is free.
  Seconds(0.25);
  EXPECT_EQ(Ext().Play("eff_pop").key, "eff_pop");
  // Cleared so that the empty log below proves the refusal itself writes nothing.
  h.log().Clear();
  SourceData third = Ext().Play("eff_pop");
  EXPECT_TRUE(third.key.empty());
  EXPECT_TRUE(h.log().Records().empty());
  EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_pop"), 2);
  Seconds(0.25 + kFrame);  // the first one ended and was cleaned up
  EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_pop"), 1);
  EXPECT_EQ(Ext().Play("eff_pop").key, "eff_pop");
  EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_pop"), 2);
}

TEST_F(Sound_Manager, OverlapZeroIsRefusedWithAnErrorAndBelowZeroIsUnlimited) {
  AddRow("eff_zero", ESoundType::Effect, 0.5, {.overlap = 0});
  AddRow("eff_free", ESoundType::Effect, 0.5, {.overlap = -1});
  Init();
  // Zero is treated as a mistake in the sheet and logged as an error, unlike a reached limit,
  // which is refused silently.
  EXPECT_TRUE(Ext().Play("eff_zero").key.empty());
  EXPECT_TRUE(
      h.log().ContainsAt(engine::LogLevel::Error, "allowOverlapPlay : Please enter a value other than zero : 0"));
  EXPECT_FALSE(Ext().IsPlaying("eff_zero"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Ext().Play("eff_free").key, "eff_free");
  EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_free"), 5);
}

TEST_F(Sound_Manager, EveryWayASourceGoesGivesItsOverlapPlaceBack) {
  AddRow("eff_pop", ESoundType::Effect, 5.0, {.overlap = 2});
  Init();
  // Takes both places of the key. The 5 s clip is long enough that no source ends by itself, so
  // each drop in the count comes from the call under test.
  auto fill = [&] {
    Ext().Play("eff_pop");
    Ext().Play("eff_pop");
    EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_pop"), 2);
  };
  fill();
  Manager().StopAll();
  EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_pop"), 0);
  fill();
  Ext().Stop("eff_pop");
  EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_pop"), 0);
  fill();
  Manager().StopAllEffect();
  EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_pop"), 0);
  fill();
  engine::Destroy(Manager().GetEffectByKey("eff_pop")->gameObject());  // not through the manager
  // The count is checked after a frame has run. One of the two sources is left, so the count is 1
  // and a further play is accepted.
  Step();
  EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_pop"), 1);
  EXPECT_EQ(Ext().Play("eff_pop").key, "eff_pop");
}

// --- End callbacks that change the sounds --------------------------------------

TEST_F(Sound_Manager, ACallbackThatStopsAllAndPlaysAgainRunsOnceAndTheCountsStayRight) {
  AddRow("narr_a", ESoundType::Narration, 0.5);
  AddRow("narr_b", ESoundType::Narration, 0.5);
  AddRow("eff_pop", ESoundType::Effect, 0.5, {.overlap = 1});
  Init();
  // All three end in the same frame; the walk meets narr_a first.
  int endedA = 0, endedB = 0, endedPop = 0;
  // Changes the set of sources while the manager is walking through the ended ones. StopAll gives
  // back the single eff_pop place, so the play right after it is accepted despite the overlap of
  // 1.
  Ext().Play("narr_a", [&] {
    ++endedA;
    Manager().StopAll();  // takes narr_b and the first eff_pop before their turn
    Ext().Play("eff_pop");
  });
  Ext().Play("narr_b", [&] { ++endedB; });
  Ext().Play("eff_pop", [&] { ++endedPop; });
  Seconds(0.5 + kFrame);
  EXPECT_EQ(endedA, 1);
  // Both clips had run out too, but they were stopped before their turn, and a stopped sound runs
  // no callback. The sum is zero only if neither counter moved.
  EXPECT_EQ(endedB + endedPop, 0);
  EXPECT_EQ(Manager().GetSoundKeyOverlapCount("eff_pop"), 1);  // the new play only
  EXPECT_TRUE(Ext().IsPlaying("eff_pop"));
  EXPECT_TRUE(Ext().Play("eff_pop").key.empty());  // so the limit of 1 holds
  // Long enough for the new eff_pop to end as well. It was played without a callback, so endedPop
  // must stay at 0.
  Seconds(2);
  EXPECT_EQ(endedA, 1);
  EXPECT_EQ(endedB + endedPop, 0);
}

TEST_F(Sound_Manager, SoundsStartedByACallbackAndSceneLoadsLeaveTheCallbackAtOneRun) {
  AddRow("narr_a", ESoundType::Narration, 0.5);
  AddRow("narr_b", ESoundType::Narration, 0.5);
  Init();
  int endedA = 0, endedB = 0;
  // Loads another scene in the middle of the end handling and then starts a sound, so both the
  // manager and the new source have to outlive the load.
  Ext().Play("narr_a", [&] {
    ++endedA;
    h.engine().scenes().NewScene("Other");
    Ext().Play("narr_b", [&] { ++endedB; });
  });
  Seconds(0.5 + kFrame);
  EXPECT_EQ(endedA, 1);
  EXPECT_TRUE(Ext().IsPlaying("narr_b"));  // kept across the load with the manager
  // narr_b started in the frame of the callback, so its own end is due another 0.5 s and one frame
  // later.
  Seconds(0.5 + kFrame);
  EXPECT_EQ(endedA, 1);
  EXPECT_EQ(endedB, 1);
}

// --- Delay, mute, volume --------------------------------------------------------

TEST_F(Sound_Manager, DelayedPlayCountsAsPlayingWhileItWaits) {
  AddRow("narr_a", ESoundType::Narration, 0.5, {.delay = 2.0f});
  Init();
  const double start = Now();
  int ended = 0;
  SourceData rec = Ext().Play("narr_a", [&] { ++ended; });
  // A delayed narration reports its delay in the record, whereas background music reports 0.
  EXPECT_FLOAT_EQ(rec.delay, 2.0f);
  EXPECT_DOUBLE_EQ(Starts("narr_a").at(0), start + 2.0);
  Seconds(1.5);
  EXPECT_TRUE(Ext().IsPlaying("narr_a"));
  // Adds up to 2.5 s, which is the 2.0 s delay plus the 0.5 s clip, and one frame for the
  // callback.
  Seconds(1.0 + kFrame);
  EXPECT_EQ(ended, 1);
}

TEST_F(Sound_Manager, UiMuteCoversLiveAndLaterUiSoundsOnly) {
  AddRow("ui_click", ESoundType::UI, 2.0);
  AddRow("eff_pop", ESoundType::Effect, 2.0);
  Init();
  SourceData ui = Ext().Play("ui_click");
  EXPECT_TRUE(ui.filename.empty());  // UI records carry no clip name
  Ext().Play("eff_pop");
  Manager().MuteOnAllUI();
  // Started after the mute was switched on; it must come up muted just like the one already
  // playing.
  Ext().Play("ui_click");
  // The lookup by key gives one source, so the test goes up to its parent, the UI root, to collect
  // both.
  std::vector<SourceObject*> uis = SourcesUnder(Manager().GetUIByKey("ui_click")->transform()->parent()->gameObject());
  ASSERT_EQ(uis.size(), 2u);
  for (SourceObject* s : uis) EXPECT_TRUE(Audio(s)->mute());
  EXPECT_FALSE(Audio(Manager().GetEffectByKey("eff_pop"))->mute());
  Manager().MuteOffAllUI();
  for (SourceObject* s : uis) EXPECT_FALSE(Audio(s)->mute());
  Ext().Play("ui_click");
  // Looks at the latest play known to the audio system: after the mute is lifted, new UI sounds
  // start unmuted.
  EXPECT_FALSE(engine::AudioSystem::Current()->played().back().mute);
}

TEST_F(Sound_Manager, ChangeVolumeSetsLiveSourcesExactlyAndDefaultVolumeScalesLaterPlays) {
  AddRow("bgm_a", ESoundType::Bgm, 2.0, {.volume = 0.8f});
  AddRow("narr_a", ESoundType::Narration, 2.0, {.volume = 0.5f});
  Init();
  // Only the background music default changes; std::nullopt leaves a channel as it is. bgm_a then
  // plays at 0.8 * 0.5 = 0.4, while narr_a keeps 0.5 * 1.0 = 0.5.
  Manager().SetDefaultVolume(0.5f, std::nullopt, std::nullopt, std::nullopt);
  Ext().Play("bgm_a");
  Ext().Play("narr_a");
  EXPECT_FLOAT_EQ(Audio(Manager().GetBGMByKey("bgm_a"))->volume(), 0.4f);
  EXPECT_FLOAT_EQ(Audio(Manager().GetNarrationByKey("narr_a"))->volume(), 0.5f);
  Manager().ChangeVolume(std::nullopt, 0.3f);
  EXPECT_FLOAT_EQ(Audio(Manager().GetNarrationByKey("narr_a"))->volume(), 0.3f);  // not times the row's 0.5
  EXPECT_FLOAT_EQ(Audio(Manager().GetBGMByKey("bgm_a"))->volume(), 0.4f);
  // ChangeVolume touched the live source only. The channel's default is still 1.0, so the next
  // play returns to 0.5 * 1.0 = 0.5.
  EXPECT_FLOAT_EQ(Manager().NarrationVolume(), 1.0f);
  // Removes the source at 0.3 first, so that the lookup by key can only find the new one.
  Manager().StopAllNarr();
  Ext().Play("narr_a");
  EXPECT_FLOAT_EQ(Audio(Manager().GetNarrationByKey("narr_a"))->volume(), 0.5f);
}

// --- Refusals -------------------------------------------------------------------

TEST_F(Sound_Manager, PlaysWithoutSheetKeyOrClipReturnTheEmptyRecordAndNeverCallBack) {
  int ended = 0;
  auto onEnded = [&] { ++ended; };
  // Init has not run yet, so the manager has no sheet at all at this point.
  EXPECT_TRUE(Ext().Play("narr_a", onEnded).key.empty());
  EXPECT_TRUE(
      h.log().ContainsAt(engine::LogLevel::Error, "_soundSourceDatas is null. 먼저 InitSoundSourceData를 호출하세요."));
  EXPECT_FALSE(Ext().IsPlaying("narr_a"));
  h.log().Clear();
  Ext().Stop("narr_a");  // no sheet: nothing to stop, and nothing said
  EXPECT_TRUE(h.log().Records().empty());

  // AddRow hands back the row, and emptying its clips gives a key that is found but has nothing to
  // play.
  AddRow("narr_a", ESoundType::Narration, 0.5)->clips.clear();
  Init();
  h.log().Clear();
  EXPECT_TRUE(Ext().Play("narr_a", onEnded).key.empty());
  EXPECT_TRUE(h.log().Records().empty());  // a row without clips is quiet
  EXPECT_TRUE(Ext().Play("missing", onEnded).key.empty());
  EXPECT_TRUE(h.log().ContainsAt(engine::LogLevel::Error, "사운드 소스를 찾을 수 없습니다. missing"));
  h.log().Clear();
  Ext().Stop("gone");  // with a sheet, a key without a row is named
  EXPECT_TRUE(h.log().ContainsAt(engine::LogLevel::Error, "사운드 소스를 찾을 수 없습니다. gone"));
  // Calling the manager's channel method directly logs its own message for an unknown key,
  // together with a notice that a record of length 0 is returned.
  EXPECT_TRUE(Manager().PlayEffectByKey("missing").key.empty());
  EXPECT_TRUE(h.log().ContainsAt(engine::LogLevel::Error, "SoundSource is null. 사운드를 찾을 수 없습니다. : missing"));
  EXPECT_TRUE(h.log().Contains("길이가 0인 SourceData를 반환합니다."));
  // Gives a callback from any of the refused plays time to run before the count is checked.
  Seconds(2);
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace Pavix::Module::Sound::testing
