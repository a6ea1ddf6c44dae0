/*
 * Runs a content button's touch release, its lock state and its purchase. Buy schedules one
 * LaunchHeart per unit of price, each flight reports to Land, and the last landing calls Complete,
 * which alone stores the result. Until then the purchase exists just in the counters _heart and
 * _landed, shared by these steps.
 */
#include "scenes/lobby/lobby_content_button.h"

#include <algorithm>
#include <utility>

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/enum_text.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "scenes/lobby/heart_flight.h"

namespace Game::Quilvara::Scripts::Lobby {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
namespace tw = engine::tween;

}  // namespace

void LobbyContentButton::Awake() {
  userInput = engine::Ref<Pavix::Module::Input::UserInput>(GetComponent<Pavix::Module::Input::UserInput>());
}

void LobbyContentButton::OnRelease() {
  engine::Log("LobbyContentButton Release");
  if (onReleaseAction) onReleaseAction();
}

void LobbyContentButton::SetPrice(int value) {
  _price = std::max(value, 0);
  if (auto* t = text.Get()) t->text = std::to_string(_price);
}

std::string LobbyContentButton::OpenKey() const {
  return Tavoli::Quilvara::Scripts::Common::FormatKey(key_content_open, {gameObject()->name()});
}

// A key never written reads as 0, so a content not yet bought is shut.
void LobbyContentButton::SetOpen() {
  open = engine::PlayerPrefs::GetInt(OpenKey(), 0) == 1;
  if (auto* t = tag.Get()) t->SetActive(!open);
}

void LobbyContentButton::Buy(Action callback) {
  if (_buying) {
    engine::LogWarning("GAME: LobbyContentButton " + gameObject()->name() + ": a purchase is already under way");
    return;
  }
  _buying = true;
  _buyCallback = std::move(callback);
  // A working copy, counted down at launch: with 10 hearts and a price of 3, launches at 0, 0.05
  // and 0.10 s leave 7 for Complete to store.
  _heart = GameData::Instance()->Heart();
  _landed = 0;
  if (_price <= 0) {  // nothing to fly: the purchase is over at once
    Complete();
    return;
  }
  for (int i = 0; i < _price; ++i)
    tw::Tweens().DelayedCall(static_cast<float>(i) * kHeartInterval, engine::BindTo(this, [this, i] { LaunchHeart(i); }),
                             /*unscaled*/ true);
}

// Without objHeart the heart starts at the button itself, and without a tag its target is its own
// start. The sparkle belongs to the first heart only.
void LobbyContentButton::LaunchHeart(int i) {
  engine::GameObject* from = objHeart.Get();
  const engine::Vector3 start = from ? from->transform()->position() : transform()->position();
  if (i == 0) ShowPurchaseSparkle(prefabHeartEffect.Get(), start);
  --_heart;
  if (auto* t = _textHeart.Get()) t->text = std::to_string(_heart);
  engine::GameObject* to = tag.Get();
  FlyHeart(prefabHeart.Get(), start, to ? to->transform()->position() : start, engine::BindTo(this, [this] { Land(); }));
}

void LobbyContentButton::Land() {
  // Equality makes this fire once, so _price must not change while hearts are in flight.
  if (++_landed == _price) Complete();
}

void LobbyContentButton::Complete() {
  _buying = false;
  // Moved to a local first, so the running callback does not depend on the member.
  if (Action cb = std::move(_buyCallback)) cb();
  GameData::Instance()->SetHeart(_heart);
  open = true;
  engine::PlayerPrefs::SetInt(OpenKey(), 1);
  engine::PlayerPrefs::Save();
  if (auto* t = tag.Get())
    tw::Scale(t->transform(), 0.0f, {.duration = 0.3f, .ease = tw::Ease::InBack});
}

}  // namespace Game::Quilvara::Scripts::Lobby
