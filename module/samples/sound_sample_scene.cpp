/*
 * Forwards the scene's buttons to the sound manager. Awake hands over the sheet first, so the keys
 * played later refer to its rows. Starting a sound, and stopping the interval loop, go by key
 * through the Extension, while muting and the other stops act on a whole kind of sound through the
 * manager.
 */
#include "module/samples/sound_sample_scene.h"

#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Pavix::Module::Sound {

namespace {

SoundManager& Manager() { return *SoundManager::Instance(); }
void Play(const std::string& key) { Manager().Extension()->Play(key, nullptr); }

}  // namespace

void SampleScene::Awake() { Manager().InitSoundSourceData(soundData); }

void SampleScene::OnStartBGM() { Play(testBgmKey); }
void SampleScene::OnStartNarr() { Play(testNarrKey); }
void SampleScene::OnStarEffect() { Play(testEffKey); }
void SampleScene::OnStartUI() { Play(testUiKey); }
// Uses the same call as a single sound: the repeat comes from the key's sheet row, not from here.
void SampleScene::OnPlayEffectLoopWithInterval() { Play(testIntervalKey); }
void SampleScene::OnStopEffectLoopWithInterval() { Manager().Extension()->Stop(testIntervalKey, nullptr); }
// In the mute handlers On and Off give the mute state: OnMuteBgm silences, OffMuteBgm lets sound
// through again.
void SampleScene::OnMuteBgm() { Manager().MuteOnAllBgm(); }
void SampleScene::OffMuteBgm() { Manager().MuteOffAllBgm(); }
void SampleScene::OnMuteNarr() { Manager().MuteOnAllNarr(); }
void SampleScene::OffMuteNarr() { Manager().MuteOffAllNarr(); }
void SampleScene::OnMuteEffect() { Manager().MuteOnAllEffect(); }
void SampleScene::OffMuteEffect() { Manager().MuteOffAllEffect(); }
void SampleScene::OnMuteUI() { Manager().MuteOnAllUI(); }
void SampleScene::OffMuteUI() { Manager().MuteOffAllUI(); }
void SampleScene::OnStopBgm() { Manager().StopAllBgm(); }
void SampleScene::OnStopNarr() { Manager().StopAllNarr(); }
void SampleScene::OnStopEffect() { Manager().StopAllEffect(); }
void SampleScene::OnStopUI() { Manager().StopAllUI(); }

}  // namespace Pavix::Module::Sound
