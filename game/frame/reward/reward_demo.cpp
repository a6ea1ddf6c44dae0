/*
 * Directs the reward demo. PlayReward chains the companion, the heart routine and the thank-you
 * popup through callbacks bound to this component, and TogglePopup opens and closes the game popup
 * by turns. A flag for each turns away calls while its show is running. Start records where the
 * hearts stand, because a reward leaves them hidden at the counter and PlaceHearts has to put them
 * back.
 */
#include "game/frame/reward/reward_demo.h"

#include "engine/core/bind_to.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

void RewardDemo::Awake() {
  if (soundData) Pavix::Module::Sound::SoundManager::Instance()->InitSoundSourceData(soundData);
}

void RewardDemo::Start() {
  GameData::Instance()->aniPrefix = aniPrefix;
  if (Tuffaloo* t = tuffaloo.Get()) t->Init(race);
  if (TuffalooPopup* p = tuffalooPopup.Get()) p->Init(race);
  if (HeartEffect* effect = heartEffect.Get()) {
    // A missing heart still takes a slot, so home i stays the home of heart i.
    for (const auto& heart : effect->hearts)
      _heartHomes.push_back(heart ? heart->transform()->localPosition() : engine::Vector3{});
    if (engine::ui::Text* text = effect->heartText.Get()) text->SetText(std::to_string(GameData::Instance()->Heart()));
  }
}

void RewardDemo::PlaceHearts() {
  HeartEffect* effect = heartEffect.Get();
  for (size_t i = 0; i < effect->hearts.size() && i < _heartHomes.size(); ++i) {
    engine::GameObject* heart = effect->hearts[i].Get();
    if (!heart) continue;
    heart->SetActive(true);
    heart->transform()->SetLocalPosition(_heartHomes[i]);
    // Scale 0 keeps a heart unseen until MoveHeart_0 grows it from 0.2.
    heart->transform()->SetLocalScale({0, 0, 0});
  }
}

void RewardDemo::PlayReward() {
  // PlaceHearts uses heartEffect unchecked and relies on this test.
  if (_rewardPlaying || !heartEffect || !tuffaloo || !tuffalooPopup) return;
  _rewardPlaying = true;
  PlaceHearts();
  tuffaloo->InGameClear(engine::BindTo(this, [this] {
                          auto shown = engine::BindTo(this, [this] { _rewardPlaying = false; });
                          auto thank = engine::BindTo(this, [this, shown] {
                            if (TuffalooPopup* p = tuffalooPopup.Get()) p->Show(shown);
                          });
                          if (HeartEffect* effect = heartEffect.Get()) StartCoroutine(effect->CGet(count, thank));
                        }),
                        narration);
}

void RewardDemo::TogglePopup() {
  GamePopup* popup = gamePopup.Get();
  if (!popup || _popupMoving) return;
  // Set before Show or Hide, because a popup without a body calls settled at once, and that clears
  // the flag.
  _popupMoving = true;
  auto settled = engine::BindTo(this, [this] {
    _popupMoving = false;
    _popupOpen = !_popupOpen;
  });
  if (_popupOpen)
    popup->Hide(settled);
  else
    popup->Show(settled);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
