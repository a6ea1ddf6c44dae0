/*
 * Stores a reward, then flies its hearts in two passes that meet at _getCount: arrivals at the
 * middle points raise it, finished squashes at the counter lower it. CGet drives both passes
 * through CFly, which launches the hearts and waits for the count to reach its target. A missing
 * heart or point still moves the count, so the waits can end. The shown number runs on _tempHeart,
 * apart from the stored total.
 */
#include "game/frame/reward/heart_effect.h"

#include <algorithm>
#include <climits>

#include "engine/core/bind_to.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "module/services/firebase_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tweens;

namespace {

constexpr float kFlyOut = 0.3f;
constexpr float kStartScale = 0.2f;
constexpr float kBob = 0.14f;
constexpr float kBobTime = 0.2f;
constexpr float kFlyIn = 0.5f;

std::string ActiveSceneName() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->scenes().activeSceneName() : std::string();
}

}  // namespace

// The scene names are read from GameData on each call. The match is exact, and CGet takes the
// empty result as no event to log.
std::string HeartEffect::CoinGainEvent(const std::string& sceneName) {
  const GameData* data = GameData::Instance();
  const std::pair<const std::string*, const char*> table[] = {
      {&data->Hair, "coin_gain_Hair"}, {&data->Makeup, "coin_gain_Make_up"},
      {&data->Dress, "coin_gain_Dress"}, {&data->Nail, "coin_gain_Nail"},
      {&data->Spa, "coin_gain_Spa"}, {&data->AfternoonTea, "coin_gain_Tea"},
      {&data->Party, "coin_gain_Party"}};
  for (const auto& [scene, event] : table)
    if (*scene == sceneName) return event;
  return {};
}

// Null gives -1 even when an entry of hearts is itself empty, so MoveHeart_0 sees it as missing.
int HeartEffect::IndexOf(const engine::GameObject* obj) const {
  for (size_t i = 0; i < hearts.size(); ++i)
    if (obj && hearts[i].Get() == obj) return static_cast<int>(i);
  return -1;
}

void HeartEffect::ShowCounter() {
  if (engine::ui::Text* text = heartText.Get()) text->SetText(std::to_string(_tempHeart));
  if (engine::ui::WorldText* text = heartWorldText.Get()) text->text = std::to_string(_tempHeart);
}

engine::Routine HeartEffect::CGet(int count, Callback callback) {
  // The routine can outlast this component, so after each co_await lost() must be asked before a
  // member is touched.
  engine::Ref<HeartEffect> self(this);
  GameData* data = GameData::Instance();
  // Read before SetHeart, so the counter starts from the old total: with 990 stored and 5 won, 995
  // is stored while the counter still has 991 to 995 to show.
  _tempHeart = data->Heart();
  // Summed in 64 bits so a large count cannot overflow before the clamp.
  const long long total = static_cast<long long>(_tempHeart) + count;
  data->SetHeart(static_cast<int>(std::clamp<long long>(total, INT_MIN, GameData::kMaxHeart)));

  if (const std::string event = CoinGainEvent(ActiveSceneName()); !event.empty())
    FirebaseManager::Instance()->LogEvent(event);

  const float interval = count > kFastAbove ? kFastInterval : kInterval;
  const int objects = static_cast<int>(std::min(hearts.size(), middleDests.size()));
  // A negative count flies nothing; 25 won with 20 hearts and 20 points flies 20.
  const int flying = std::clamp(count, 0, objects);
  if (count > flying)
    engine::LogWarning("GAME: HeartEffect: " + std::to_string(count) + " hearts won, " + std::to_string(flying) +
                       " fly (" + std::to_string(hearts.size()) + " hearts, " + std::to_string(middleDests.size()) +
                       " middle points); all are stored");
  // The effect may go before the routine's host does; the caller's stage then goes on.
  auto lost = [&self, &callback] {
    if (self) return false;
    engine::LogWarning("GAME: HeartEffect is gone during its reward; the callback runs now");
    if (callback) callback();
    return true;
  };

  co_await CFly(self, false, flying, interval);
  if (lost()) co_return;
  // With nothing to fly, the CFly above has still let a frame pass, so the callback does not run
  // inside the caller's StartCoroutine.
  if (count <= 0) {
    if (callback) callback();
    co_return;
  }
  co_await engine::WaitForSeconds(kGatherPause);
  if (lost()) co_return;
  co_await CFly(self, true, flying, interval);
  if (lost()) co_return;
  if (callback) callback();
}

// Static and given the Ref by value, so the routine's own copy tells it when the effect has gone;
// the loop and the final wait both test it.
engine::Routine HeartEffect::CFly(engine::Ref<HeartEffect> self, bool toCounter, int flying, float interval) {
  for (int i = 0; i < flying && self; ++i) {
    engine::GameObject* heart = self->hearts[static_cast<size_t>(i)].Get();
    if (toCounter)
      self->MoveHeart_1(heart);
    else
      self->MoveHeart_0(heart);
    co_await engine::WaitForSeconds(interval);
  }
  // Out: every heart at its middle point; in: every squash ended. A wait on a
  // condition that already holds still lets one frame pass.
  const int until = toCounter ? 0 : flying;
  co_await engine::NextFrame();
  // A destroyed effect ends the wait too, which lets CGet reach lost(). The count is tested for
  // equality, 5 after five hearts fly out and 0 after they fly in, so it has to be back at 0 when
  // a reward starts.
  engine::WaitUntil done([self, until] { return !self || self->_getCount == until; });
  co_await done;
}

void HeartEffect::MoveHeart_0(engine::GameObject* obj) {
  PlayKeySound("eff_small_heart_get_01");
  const int k = IndexOf(obj);
  engine::Transform* middle = k >= 0 && k < static_cast<int>(middleDests.size())
                                  ? middleDests[static_cast<size_t>(k)].Get()
                                  : nullptr;
  if (!obj || !middle) {
    engine::LogWarning("GAME: HeartEffect::MoveHeart_0: heart " + std::to_string(k) +
                       " or its middle point is missing; it counts as gathered");
    // No tween will count this heart, and without this step CFly would wait for it forever.
    ++_getCount;
    return;
  }
  engine::Transform* t = obj->transform();
  engine::tween::Move(t, middle->position(), {.duration = kFlyOut});
  engine::tween::Scale(t, engine::Vector3{1, 1, 1},
                       {.duration = kFlyOut,
                        .ease = Ease::OutBack,
                        .fromValue = engine::Vector3{kStartScale, kStartScale, kStartScale},
                        .onComplete = engine::BindTo(this, [this, t] {
                          ++_getCount;
                          // Loops without end, 0.14 up from the middle point and back, until
                          // MoveHeart_1 kills it.
                          engine::tween::MoveY(t, kBob,
                                               {.duration = kBobTime, .loops = -1, .loopType = LoopType::Yoyo,
                                                .relative = true});
                        })});
}

void HeartEffect::MoveHeart_1(engine::GameObject* obj) {
  if (!obj) {
    engine::LogWarning("GAME: HeartEffect::MoveHeart_1 of a missing heart; it counts as arrived");
    ++_tempHeart;
    ShowCounter();
    --_getCount;
    return;
  }
  // The endless bob has to stop before the curve starts, or both would write the heart's position.
  Tweens().KillTarget(obj->transform(), false);
  engine::GameObject* counter = dest.Get();
  // Without a counter the heart flies to where it already is, so its arrival still runs and is
  // counted.
  const engine::Vector3 to = counter ? counter->transform()->position() : obj->transform()->position();
  engine::Ref<engine::GameObject> heart(obj);
  UISetter::ObjectCurve(obj, to, kFlyIn).OnComplete(engine::BindTo(this, [this, heart] {
    UISetter::SetActive(heart.Get(), false);
    ++_tempHeart;
    ShowCounter();
    PlayKeySound("eff_small_heart_get_02");
    // The squash kills the one before with completion, so every arrival's
    // squash ends exactly once.
    engine::tween::TweenHandle squash = UISetter::Ggulung(dest.Get());
    // Without a squash to wait for, the heart is done on arrival.
    if (squash)
      squash.OnComplete(engine::BindTo(this, [this] { --_getCount; }));
    else
      --_getCount;
  }));
}

}  // namespace Tavoli::Quilvara::Scripts::Common
