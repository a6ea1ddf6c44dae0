/*
 * Runs the companion's stage appearances as a chain of completion callbacks. InGameShow and
 * InGameClear both go through AppearAndTalk, which plays "appear", then loops "talk" during the
 * narration, and finally runs the ending its caller passed in: leaving and hiding, or idling in
 * place. PlayThen and PlayNarrationThen keep the chain moving, because each runs its continuation
 * even when the animation or the sound does not start.
 */
#include "game/frame/reward/tuffaloo.h"

#include "engine/core/bind_to.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

namespace {

// The prefix is read at each call, so a changed prefix applies from the next animation on: with
// "game01_hair/", "talk" becomes "game01_hair/talk".
std::string Ani(const char* name) { return GameData::Instance()->aniPrefix + name; }

}  // namespace

void PlayThen(engine::SkeletonAnimation* spine, const std::string& name, std::function<void()> next) {
  // `next` is not moved here, because the direct call below still needs it when SetAnimation
  // returns false.
  if (UISetter::SetAnimation(0, spine, name, false, next)) return;
  engine::LogWarning("GAME: \"" + name + "\" did not play; the companion goes on");
  if (next) next();
}

void PlayNarrationThen(const std::string& key, std::function<void()> ended) {
  auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
  // An empty key in the result means that nothing started; `ended` is then still needed for the
  // delayed call below, so it is not moved into Play.
  if (ext && !ext->Play(key, ended).key.empty()) return;
  engine::LogWarning("GAME: the narration \"" + key + "\" did not start; it counts as ended in the next frame");
  Util::Instance()->DelayCallback(0.0f, std::move(ended));
}

void BuildAndSkin(engine::SkeletonAnimation* spine, GameData::ERaceType race) {
  // A skeleton under a hidden parent has not woken yet: build it now (waking later
  // keeps it), so the skin holds from the first frame it shows.
  if (spine) spine->Initialize(false);
  UISetter::SetSkin(spine, GameData::GetTuffalooSkin(race));
}

void Tuffaloo::Init(GameData::ERaceType race) { BuildAndSkin(spineTuffaloo.Get(), race); }

// Needs a skeleton: the pointer is used without a test, so both callers check it first.
void Tuffaloo::AppearAndTalk(const std::string& narration, Callback ended) {
  engine::SkeletonAnimation* spine = spineTuffaloo.Get();
  spine->gameObject()->SetActive(true);
  PlayKeySound("hair_1_tuffaloo_appear");
  PlayThen(spine, Ani("appear"), engine::BindTo(this, [this, narration, ended = std::move(ended)] {
             UISetter::SetAnimation(spineTuffaloo.Get(), Ani("talk"), true);
             PlayNarrationThen(narration, engine::BindTo(this, ended));
           }));
}

void Tuffaloo::InGameShow(const std::string& narration, Callback reverseStart, Callback callback) {
  engine::SkeletonAnimation* spine = spineTuffaloo.Get();
  if (!spine) {
    engine::LogWarning("GAME: Tuffaloo::InGameShow without a skeleton; its callbacks run now");
    if (reverseStart) reverseStart();
    if (callback) callback();
    return;
  }
  spine->transform()->SetLocalScale({1, 1, 1});
  // The bare `this` is covered by AppearAndTalk, which binds the whole lambda to the component.
  AppearAndTalk(narration, [this, reverseStart = std::move(reverseStart), callback = std::move(callback)] {
    PlayKeySound("hair_1_tuffaloo_disappear");
    if (reverseStart) reverseStart();
    PlayThen(spineTuffaloo.Get(), Ani("out"), engine::BindTo(this, [this, callback] {
               engine::SkeletonAnimation* s = spineTuffaloo.Get();
               // `callback` comes last, so it finds the companion already hidden.
               UISetter::SetActive(s, false);
               UISetter::SetAnimation(s, Ani("idle"), false);
               if (callback) callback();
             }));
  });
}

void Tuffaloo::InGameClear(Callback callback, const std::string& narrKey) {
  if (!spineTuffaloo) {
    engine::LogWarning("GAME: Tuffaloo::InGameClear without a skeleton; its callback runs now");
    if (callback) callback();
    return;
  }
  AppearAndTalk(narrKey, [this, callback = std::move(callback)] {
    // `callback` runs before the idle loop is set, so idle replaces an animation it starts on
    // track 0.
    if (callback) callback();
    UISetter::SetAnimation(spineTuffaloo.Get(), Ani("idle"), true);
  });
}

}  // namespace Tavoli::Quilvara::Scripts::Common
