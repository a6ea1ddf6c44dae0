// Pavix::Module::Sound::SampleScene: the sound manager's sample. At creation its
// sheet becomes the sound manager's current one; each handler is one button of
// the scene and makes one call on the manager or its Extension with the test
// keys. The interval key names a looping sheet row with an interval: playing it
// starts the repeat loop, which the plain stops leave running.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "module/sound/sound_source_data.h"

namespace Pavix::Module::Sound {

class SampleScene : public engine::Component {
 public:
  std::shared_ptr<SoundSourceData> soundData;
  std::string testBgmKey;
  std::string testNarrKey;
  std::string testEffKey;
  std::string testUiKey;
  std::string testIntervalKey;

  void Awake() override;

  void OnStartBGM();
  void OnStartNarr();
  void OnStarEffect();
  void OnStartUI();
  void OnPlayEffectLoopWithInterval();
  void OnStopEffectLoopWithInterval();
  void OnMuteBgm();
  void OffMuteBgm();
  void OnMuteNarr();
  void OffMuteNarr();
  void OnMuteEffect();
  void OffMuteEffect();
  void OnMuteUI();
  void OffMuteUI();
  void OnStopBgm();
  void OnStopNarr();
  void OnStopEffect();
  void OnStopUI();
};

}  // namespace Pavix::Module::Sound
