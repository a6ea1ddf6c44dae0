/*
 * Plays the invitation cut scene as a chain of numbered rows, seven in step 0 and four in step 1.
 * Init prepares the skins, companion and popup and then starts step 0. Each row starts its sounds
 * and animations and gives one of them, a tween, a narration or the popup a callback from Next,
 * which opens the following row. Next checks that the stage still exists and has not been stopped,
 * so Stop can break the chain at any link. The last row calls clearStage, which must have been set
 * by then.
 */
#include "game/event/party/party_opening_scene_stage_0.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/skeleton/animation_state.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/enum_text.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/services/firebase_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Party {

namespace {

using Tavoli::Quilvara::Scripts::Common::EnumText;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::GamePopup;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::PlayNarrationThen;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::Util;
using Ease = engine::tween::Ease;

// A skeleton that has not woken yet is built first, so its skin holds.
void Build(engine::SkeletonAnimation* spine) {
  if (spine && !spine->Skeleton()) spine->Initialize(false);
}

// Plays `name` once on track 0 and runs `next` at its end; a skeleton that
// cannot play it logs and goes on in the next frame.
void PlayOnceThen(engine::SkeletonAnimation* spine, const std::string& name, std::function<void()> next) {
  // `next` is handed over as a copy, so it is still intact for the fallback below when the
  // animation is refused.
  if (UISetter::SetAnimation(0, spine, name, false, next)) return;
  engine::LogWarning("GAME: the party invitation's \"" + name + "\" did not play; the cut scene goes on");
  Util::Instance()->DelayCallback(0.0f, std::move(next));
}

// `first` once, then `then` looping.
void PlayThenLoop(engine::SkeletonAnimation* spine, const std::string& first, const std::string& then) {
  if (!UISetter::SetAnimation(0, spine, first, false)) return;
  // The loop is queued behind `first` on the same track, not started over it: "appear" plays out
  // before "hi" begins. If `first` was refused, nothing is queued.
  if (engine::skeleton::AnimationState* state = spine->AnimationState()) state->AddAnimation(0, then, true, 0.0f);
}

// The sound `key` and `ended` at its end; a sound that does not start counts as
// ended in the next frame.
void PlaySoundThen(const std::string& key, std::function<void()> ended) {
  auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
  // An empty key in the result means the sound did not start. A missing extension takes the same
  // fallback, so the chain moves on either way.
  if (ext && !ext->Play(key, ended).key.empty()) return;
  engine::LogWarning("GAME: the sound \"" + key + "\" did not start; it counts as ended in the next frame");
  Util::Instance()->DelayCallback(0.0f, std::move(ended));
}

}  // namespace

void PartyOpeningScene_Stage_0::Init() {
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  const std::string skin = EnumText(race);
  for (engine::SkeletonAnimation* spine : {character.Get(), tuffaloo_mini.Get()}) {
    Build(spine);
    UISetter::SetSkin(spine, skin);
  }
  if (auto* companion = tuffaloo.Get())
    companion->Init(race);
  else
    engine::LogError("GAME: " + name() + " has no companion");
  engine::Transform* popup = transform()->Find(kPopupName);
  _popup = popup ? popup->gameObject()->GetComponent<GamePopup>() : nullptr;
  if (!_popup) engine::LogError("GAME: " + name() + " has no child \"Popup\" with a GamePopup");
  if (engine::SkeletonAnimation* spine = character.Get(); spine && spine->AnimationState()) {
    const engine::Ref<PartyOpeningScene_Stage_0> self(this);
    // The listener can outlive the stage, so it reaches it through a Ref and tests that on each
    // event.
    spine->AnimationState()->Event.AddListener(
        [self](engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e) {
          if (auto* stage = self.Get()) stage->CharacterHandleEvent(entry, e);
        },
        this);
  }
  // This comes last because the rows rely on the skins, companion and popup prepared above.
  StartStep(0);
}

void PartyOpeningScene_Stage_0::StartStep(int step) {
  // A stopped stage opens no further step, even for a caller that does not come through Next.
  if (_stopped) return;
  if (step == 0)
    Step0Row(1);
  else if (step == 1)
    Step1Row(1);
  else
    engine::LogWarning("GAME: " + name() + " has no step " + std::to_string(step));
}

void PartyOpeningScene_Stage_0::Step0Row(int row) {
  engine::SkeletonAnimation* princess = character.Get();
  engine::SkeletonAnimation* mini = tuffaloo_mini.Get();
  // Each call to `next()` makes a new callback for the row after this one: in row 3 it leads to
  // row 4. Writing `next()()` makes it and runs it at once, which skips the wait when there is
  // nothing to wait for.
  auto next = [this, row] { return Next([row](PartyOpeningScene_Stage_0& s) { s.Step0Row(row + 1); }); };
  switch (row) {
    case 1:
      FirebaseManager::Instance()->SessionStart("Party_Op");
      PlayKeySound("intro_princess_appear");
      PlayKeySound("intro_shine");
      if (!princess) {
        engine::LogError("GAME: " + name() + " has no cut-scene princess");
        next()();
        return;
      }
      // The walk alone sets the length of this row; the two key sounds above are started and not
      // waited for.
      engine::tween::LocalMoveX(princess->transform(), kWalkX,
                                {.duration = kWalkSeconds, .ease = Ease::Linear, .onComplete = next()});
      return;
    case 2:
      PlayKeySound("hair_1_tuffaloo_appear");
      if (mini) {
        mini->gameObject()->SetActive(true);
        PlayThenLoop(mini, "appear", "hi");
      }
      // The row ends with the princess's "wow_01". The small companion's "appear" and "hi" run
      // beside it and do not hold it up.
      PlayOnceThen(princess, "wow_01", next());
      return;
    case 3:
      // The narration decides when this row ends, so she falls into a looping idle that can fill
      // whatever time is left after "hi".
      PlayThenLoop(princess, "hi", "idle_01");
      PlayNarrationThen("narr_princess_65", next());
      return;
    case 4:
      UISetter::SetAnimation(mini, "talk", true);
      PlayNarrationThen("narr_princess_66", next());
      return;
    case 5:
      PlayOnceThen(mini, "give", next());
      return;
    case 6:
      PlayKeySound("intro_princess_surprise");
      // "give" was played only once in the row before, so the companion is put back into a loop
      // here.
      UISetter::SetAnimation(mini, "idle", true);
      PlayOnceThen(princess, "wow_02", next());
      return;
    case 7:
      UISetter::SetAnimation(princess, "idle_02", true);
      // The last row of step 0 leads to step 1, not to a row 8, so it builds its own callback and
      // does not use `next`.
      PlaySoundThen("intro_princess_joy", Next([](PartyOpeningScene_Stage_0& s) { s.StartStep(1); }));
      return;
    default:
      return;
  }
}

void PartyOpeningScene_Stage_0::Step1Row(int row) {
  auto* companion = tuffaloo.Get();
  engine::SkeletonAnimation* spine = companion ? companion->spineTuffaloo.Get() : nullptr;
  auto next = [this, row] { return Next([row](PartyOpeningScene_Stage_0& s) { s.Step1Row(row + 1); }); };
  switch (row) {
    case 1:
      if (GamePopup* popup = _popup.Get()) {
        // The popup receives the callback, so row 2 waits for it; without a popup the row is
        // passed over at once.
        popup->Show(next());
        return;
      }
      next()();
      return;
    case 2: {
      PlayKeySound("hair_1_tuffaloo_appear");
      PlayKeySound("intro_particle");
      if (!companion) {
        next()();
        return;
      }
      // The start position has to be set before ObjectIn begins the slide, or the companion would
      // set off from wherever it stood.
      companion->transform()->SetLocalPosition({0.0f, kCompanionStartY, 0.0f});
      UISetter::SetActive(spine, true);
      // The idle plays once to cover the slide-in; row 3 replaces it with a looping talk, since a
      // narration's length is not fixed here.
      UISetter::SetAnimation(spine, "game07_party/01_invitation/idle", false);
      UISetter::ObjectIn(companion->gameObject(), 0.0f, true, kCompanionSlideSeconds).OnComplete(next());
      return;
    }
    case 3:
      UISetter::SetAnimation(spine, "game07_party/01_invitation/talk_01", true);
      PlayNarrationThen("narr_princess_67", next());
      return;
    case 4:
      UISetter::SetAnimation(spine, "game07_party/01_invitation/joy", true);
      FirebaseManager::Instance()->SessionStart("Party_Decor");
      // "joy" loops and has no end to wait for, so the stage is closed in the same call. Nothing
      // follows this row, and without clearStage the chain ends here with the log entry.
      if (clearStage)
        clearStage();
      else
        engine::LogError("GAME: " + name() + " ended with no clearStage set");
      return;
    default:
      return;
  }
}

void PartyOpeningScene_Stage_0::CharacterHandleEvent(engine::skeleton::TrackEntry* trackEntry,
                                                     const engine::skeleton::SkeletonEvent& e) {
  static_cast<void>(trackEntry);
  // The cut scene's talk and appear keys carry no work of their own.
  for (std::string_view known : {"talk_0", "talk_1", "talk_2", "talk_3", "appear"})
    if (e.name() == known) return;
}

void PartyOpeningScene_Stage_0::Stop() {
  // The flag is needed beside StopAllCoroutines because tweens, sounds and delayed calls held
  // elsewhere may still report their end; Next and StartStep then turn them away.
  _stopped = true;
  StopAllCoroutines();
}

PartyOpeningScene_Stage_0::Action PartyOpeningScene_Stage_0::Next(std::function<void(PartyOpeningScene_Stage_0&)> fn) {
  const engine::Ref<PartyOpeningScene_Stage_0> self(this);
  return [self, fn = std::move(fn)] {
    PartyOpeningScene_Stage_0* stage = self.Get();
    // The test is made when the callback runs, not when it is created. If Stop comes during the
    // narration of row 3, the callback still arrives at its end but row 4 does not open.
    if (stage && !stage->_stopped) fn(*stage);
  };
}

}  // namespace Game::Quilvara::Scripts::Party
