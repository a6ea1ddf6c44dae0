/*
 * Runs the tea cut scene as a chain of callbacks. Init finds the skeletons and the popup and
 * starts step 0; a timer leads to step 1, whose rows each start the next when an animation, a
 * popup move or a zero delay ends, until row 7 calls clearStage. While the chat animation of row 3
 * plays, its events change the profile pictures and time the message sounds. Continuations are
 * wrapped by Next, so once Stop has set the shared flag, the ones still waiting do nothing.
 */
#include "game/event/afternoon_tea/afternoon_tea_opening_scene_stage_0.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "game/frame/enum_text.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

namespace {

using Tavoli::Quilvara::Scripts::Common::EnumText;
using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::GamePopup;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::Util;

constexpr const char* kCompanionJoy = "game06_afternoontea/01_cutscene/joy";
constexpr const char* kCompanionIdle = "game06_afternoontea/01_cutscene/idle";
constexpr const char* kCompanionTalk = "game06_afternoontea/01_cutscene/talk";
// Slots of the chat skeleton. The attachments put into them are named after the slot, an
// underscore and the race text.
constexpr const char* kFriendSlot = "popup_profile_friend";
constexpr const char* kMyselfSlot = "popup_profile_myself";

// A skeleton that has not woken yet is built first, so its skin holds.
void Build(engine::SkeletonAnimation* spine) {
  if (spine && !spine->Skeleton()) spine->Initialize(false);
}

// Plays `name` once on track 0 and runs `next` at its end; a skeleton that
// cannot play it logs and goes on in the next frame.
void PlayOnceThen(engine::SkeletonAnimation* spine, const std::string& name, std::function<void()> next) {
  // next is passed without a move, because the fallback below still needs it when this returns
  // false.
  if (UISetter::SetAnimation(0, spine, name, false, next)) return;
  engine::LogWarning("GAME: the tea message's \"" + name + "\" did not play; the cut scene goes on");
  Util::Instance()->DelayCallback(0.0f, std::move(next));
}

// Puts the profile picture `prefix` + race into the chat's slot `slot`.
void ShowProfile(engine::SkeletonAnimation* chat, const char* slot, const std::string& prefix,
                 GameData::ERaceType race) {
  engine::skeleton::Skeleton* skeleton = chat ? chat->Skeleton() : nullptr;
  if (!skeleton) return;
  skeleton->SetAttachment(slot, prefix + EnumText(race));
}

}  // namespace

// Missing parts are logged and not fatal: the later rows check for them and the chain goes on.
void AfternoonTeaOpeningScene_Stage_0::Init() {
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  // Must come before SetSkin, which needs a built skeleton for the skin to hold.
  Build(character.Get());
  UISetter::SetSkin(character.Get(), EnumText(race));
  if (auto* companion = tuffaloo.Get())
    companion->Init(race);
  else
    engine::LogError("GAME: " + name() + " has no companion");
  engine::Transform* popup = transform()->Find(kPopupName);
  _popup = popup ? popup->gameObject()->GetComponent<GamePopup>() : nullptr;
  if (GamePopup* p = _popup.Get(); p && p->popupBack)
    _popupSkeleton = p->popupBack->GetComponent<engine::SkeletonAnimation>();
  if (!_popup) engine::LogError("GAME: " + name() + " has no child \"Popup\" with a GamePopup");
  if (_popup && !_popupSkeleton) engine::LogError("GAME: " + name() + "'s popup body carries no chat skeleton");
  // Built before the first step, so that ListenToChat finds an animation state in row 3.
  Build(_popupSkeleton.Get());
  StartStep(0);
}

void AfternoonTeaOpeningScene_Stage_0::StartStep(int step) {
  // Steps only move forward: with _currentStep at 1, a repeated StartStep(1) or a late
  // StartStep(0) returns here.
  if (_stopped || step <= _currentStep) return;
  // Checked before _currentStep changes, so an unknown step leaves the progress as it was.
  if (step > 1) {
    engine::LogWarning("GAME: " + name() + " has no step " + std::to_string(step));
    return;
  }
  _currentStep = step;
  if (step == 1) {
    Step1Row(1);
    return;
  }
  FirebaseManager::Instance()->SessionStart("Tea_Op");
  PlayKeySound("tea_1_princess_humming");
  PlayKeySound("tea_1_tuffaloo_joy");
  UISetter::SetAnimation(character.Get(), "idle_01", true);
  engine::SkeletonAnimation* companion = CompanionSpine();
  UISetter::SetActive(companion, true);
  UISetter::SetAnimation(companion, kCompanionJoy, true);
  // Both animations of this step loop and have no end to wait for, so a timer leads to step 1.
  Util::Instance()->DelayCallback(kStep0Seconds, Next([](AfternoonTeaOpeningScene_Stage_0& s) { s.StartStep(1); }));
}

// Plays one row and returns at once; the row after it starts from the callback handed on here. A
// path that drops this callback would leave the cut scene standing.
void AfternoonTeaOpeningScene_Stage_0::Step1Row(int row) {
  engine::SkeletonAnimation* princess = character.Get();
  engine::SkeletonAnimation* companion = CompanionSpine();
  // Makes the callback for row + 1. The row is captured by value because the callback runs after
  // this call has returned.
  auto next = [this, row] { return Next([row](AfternoonTeaOpeningScene_Stage_0& s) { s.Step1Row(row + 1); }); };
  switch (row) {
    case 1:
      PlayKeySound("tea_1_princess_surprise");
      PlayKeySound("tea_1_phone_alarm");
      UISetter::SetAnimation(companion, kCompanionIdle, true);
      PlayOnceThen(princess, "cellphone", next());
      return;
    case 2:
      if (GamePopup* popup = _popup.Get()) {
        popup->Show(next());
        return;
      }
      // The first call makes the callback and the second runs it, so without a popup row 3 follows
      // directly, still under the stop check in Next.
      next()();
      return;
    case 3:
      PlayKeySound("tea_1_message_alarm");
      PlayKeySound("tea_1_message_select");
      // Subscribed before "message" starts, so that events at its very beginning are heard.
      ListenToChat();
      PlayOnceThen(_popupSkeleton.Get(), "message", next());
      return;
    case 4:
      if (GamePopup* popup = _popup.Get()) {
        popup->Hide(next());
        return;
      }
      next()();
      return;
    case 5:
      PlayKeySound("tea_1_princess_joy_01");
      PlayKeySound("narr_princess_49");
      PlayKeySound("tea_1_princess_joy_02");
      UISetter::SetAnimation(companion, kCompanionIdle, true);
      PlayOnceThen(princess, "talk", next());
      // Queued behind "talk" on track 0, so it has to follow the call that sets "talk"; the
      // princess then idles while row 6 runs.
      if (engine::skeleton::AnimationState* state = princess ? princess->AnimationState() : nullptr)
        state->AddAnimation(0, "idle_02", true, 0.0f);
      return;
    case 6: {
      PlayKeySound("narr_princess_50");
      // talk, idle once, idle looping; the row ends with the first idle.
      engine::skeleton::AnimationState* state = companion ? companion->AnimationState() : nullptr;
      std::shared_ptr<engine::skeleton::TrackEntry> idle;
      if (state && UISetter::SetAnimation(companion, kCompanionTalk, false)) idle = state->AddAnimation(0, kCompanionIdle, false, 0.0f);
      // Still null when there is no state, when the talk could not be set or when nothing was
      // queued; the row then goes on after a zero delay.
      if (!idle) {
        engine::LogWarning("GAME: the tea companion's talk did not play; the cut scene goes on");
        Util::Instance()->DelayCallback(0.0f, next());
        return;
      }
      state->AddAnimation(0, kCompanionIdle, true, 0.0f);
      // The listener sits on the idle that plays once, as the looping one queued behind it has no
      // end to wait for.
      idle->Complete.AddListener([done = next()](engine::skeleton::TrackEntry*) { done(); }, this);
      return;
    }
    case 7:
      FirebaseManager::Instance()->SessionStart("Tea_Decor");
      // The owner has to set clearStage before this row is reached; without it the chain ends here
      // with a log line.
      if (clearStage)
        clearStage();
      else
        engine::LogError("GAME: " + name() + " ended with no clearStage set");
      return;
    default:
      return;
  }
}

void AfternoonTeaOpeningScene_Stage_0::ListenToChat() {
  engine::SkeletonAnimation* chat = _popupSkeleton.Get();
  engine::skeleton::AnimationState* state = chat ? chat->AnimationState() : nullptr;
  // A second subscription would handle each event twice and advance _eventCnt twice. Without a
  // state the flag stays false, so a later call can still subscribe.
  if (_listening || !state) return;
  _listening = true;
  // The listener holds a Ref and looks the stage up again at each event, so an event that comes
  // after the stage is gone is dropped.
  const engine::Ref<AfternoonTeaOpeningScene_Stage_0> self(this);
  state->Event.AddListener(
      [self](engine::skeleton::TrackEntry* entry, const engine::skeleton::SkeletonEvent& e) {
        if (auto* stage = self.Get()) stage->HandleEvent(entry, e);
      },
      this);
}

// Counts the "profile_friend_on" events to tell them apart. The first (_eventCnt 0) shows the
// friend's picture and times one message sound, the second (1) shows the player's own picture and
// times two, and later ones only play the writer sound. "profile_myself_on" sets the player's
// picture and leaves the count alone.
void AfternoonTeaOpeningScene_Stage_0::HandleEvent(engine::skeleton::TrackEntry* trackEntry,
                                                   const engine::skeleton::SkeletonEvent& e) {
  static_cast<void>(trackEntry);
  engine::Log(e.name());
  const GameData& gd = *GameData::Instance();
  engine::SkeletonAnimation* chat = _popupSkeleton.Get();
  // Goes through Next, so a message sound still waiting stays silent after Stop.
  auto message = [this](float delay) {
    Util::Instance()->DelayCallback(delay,
                                    Next([](AfternoonTeaOpeningScene_Stage_0&) { PlayKeySound("tea_1_send_message"); }));
  };
  if (e.name() == "profile_friend_on") {
    if (_eventCnt == 0) {
      ShowProfile(chat, kFriendSlot, "popup_profile_friend_", gd.friendRace);
      message(kFirstMessageDelay);
    } else if (_eventCnt == 1) {
      ShowProfile(chat, kMyselfSlot, "popup_profile_myself_", gd.selectRace);
      message(kFirstMessageDelay);
      message(kSecondMessageDelay);
    }
    PlayKeySound("tea_1_writer_alarm");
    ++_eventCnt;
  } else if (e.name() == "profile_myself_on") {
    ShowProfile(chat, kMyselfSlot, "popup_profile_myself_", gd.selectRace);
  }
}

// Ends the chain for good, as nothing here clears the flag again. The flag is needed beside
// StopAllCoroutines because the pending callbacks are held by Util, the popup and the animation
// entries, where they may still fire.
void AfternoonTeaOpeningScene_Stage_0::Stop() {
  _stopped = true;
  StopAllCoroutines();
}

// Null when the companion or its skeleton is missing; callers have to allow for that.
engine::SkeletonAnimation* AfternoonTeaOpeningScene_Stage_0::CompanionSpine() const {
  auto* companion = tuffaloo.Get();
  return companion ? companion->spineTuffaloo.Get() : nullptr;
}

// Wraps a continuation so that it can be called at any later time. Both checks are made when it
// runs, not when it is made: the stage must still exist and must not have been stopped.
AfternoonTeaOpeningScene_Stage_0::Action AfternoonTeaOpeningScene_Stage_0::Next(
    std::function<void(AfternoonTeaOpeningScene_Stage_0&)> fn) {
  const engine::Ref<AfternoonTeaOpeningScene_Stage_0> self(this);
  return [self, fn = std::move(fn)] {
    AfternoonTeaOpeningScene_Stage_0* stage = self.Get();
    if (stage && !stage->_stopped) fn(*stage);
  };
}

}  // namespace Game::Quilvara::Scripts::AfternoonTea
