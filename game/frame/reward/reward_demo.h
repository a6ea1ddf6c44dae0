// RewardDemo: the director of the scene "Demo_Reward". A tap on its reward
// button brings the companion in (it talks during a narration and stays), then
// `count` hearts fly to the counter and the thank-you popup opens and closes; a
// tap on its popup button opens the game popup, a tap on the popup closes it.
// Before each reward the hearts are placed again where the scene put them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/frame/game_data.h"
#include "game/frame/reward/game_popup.h"
#include "game/frame/reward/heart_effect.h"
#include "game/frame/reward/tuffaloo.h"
#include "game/frame/reward/tuffaloo_popup.h"
#include "module/sound/sound_source_data.h"

namespace Tavoli::Quilvara::Scripts::Common {

class RewardDemo : public engine::Component {
 public:
  std::shared_ptr<Pavix::Module::Sound::SoundSourceData> soundData;
  engine::Ref<HeartEffect> heartEffect;
  engine::Ref<Tuffaloo> tuffaloo;
  engine::Ref<TuffalooPopup> tuffalooPopup;
  engine::Ref<GamePopup> gamePopup;
  GameData::ERaceType race = GameData::ERaceType::white;
  std::string aniPrefix = "game01_hair/";
  std::string narration = "narr_princess_end";
  int count = 10;

  void Awake() override;
  void Start() override;
  // The companion, the hearts, then the thank-you popup; ignored while one plays.
  void PlayReward();
  // Opens the game popup, or closes it when open; ignored while it moves.
  void TogglePopup();

  bool rewardPlaying() const { return _rewardPlaying; }

 private:
  void PlaceHearts();

  std::vector<engine::Vector3> _heartHomes;
  bool _rewardPlaying = false;
  bool _popupOpen = false;
  bool _popupMoving = false;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
