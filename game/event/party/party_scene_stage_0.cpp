/*
 * Runs the walk-in as a chain of timed steps on the princess. Init places her at the start pose
 * and enters step 0, whose idle timer enters step 1. Step 1 then starts the footstep routine, the
 * two walk tweens and the end timer together, so they share one time origin. `_curretnStep` keeps
 * a step from starting twice in a row, and a missing princess stops neither the timers nor the end
 * of the stage.
 */
#include "game/event/party/party_scene_stage_0.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/slot.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::Party {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Ease = engine::tween::Ease;

}  // namespace

void PartyScene_Stage_0::Init() {
  GameData::Instance()->aniPrefix = kAniPrefix;
  PlayKeySound("bgm_party_enter");
  if (Character* princess = character.Get()) {
    HideBareHandUnderItem(princess);
    if (auto* group = princess->gameObject()->GetComponent<engine::SortingGroup>())
      group->SetSortingOrder(kSortingOrder);
    princess->transform()->SetLocalScale(kStartScale);
    princess->transform()->SetLocalPosition(kStartPosition);
  } else {
    engine::LogError("GAME: " + name() + " has no princess to walk in");
  }
  // The index is tested against the list size before the read, and an empty entry counts as a
  // missing effect. Either way the walk-in goes on.
  if (kWalkEffect < static_cast<int>(particleList.size()) && particleList[kWalkEffect])
    engine::Instantiate(particleList[kWalkEffect].Get(), transform());
  else
    engine::LogError("GAME: " + name() + " has no walk-in effect " + std::to_string(kWalkEffect));
  StartStep(0);
}

void PartyScene_Stage_0::StartStep(int step) {
  if (step == _curretnStep) return;
  _curretnStep = step;
  switch (step) {
    case 0:
      FirebaseManager::Instance()->SessionStart("Party_Show");
      // SetAni takes the whole animation path here, while PlayPrincess in step 1 gets only the
      // short name.
      if (Character* princess = character.Get()) princess->SetAni("game07_party/03_runway/idle", true);
      DelayStep(kIdleSeconds, Bound([](MiniGameStage& s) { s.StartStep(1); }));
      return;
    case 1: {
      StartCoroutine(CPlaySoundFootStep());
      HideBareHandUnderItem(character.Get());
      PlayKeySound("cut_princess_joy");
      PlayPrincess("cutscene", true);
      if (Character* princess = character.Get()) {
        engine::Transform* t = princess->transform();
        engine::tween::Scale(t, kEndScale, {.duration = kWalkSeconds, .ease = Ease::Linear});
        engine::tween::LocalMoveY(t, kEndY, {.duration = kWalkSeconds, .ease = Ease::Linear});
      }
      // This timer is shorter than the tweens. After 5 of the 6 seconds she has come down 1.5 of
      // the 1.8 units, to local y 0.4, and her x and y scale is about 0.183.
      DelayStep(kEndAfter, Bound([](MiniGameStage& s) {
                  // Elsewhere (a test bench, a scene that borrows the stage) the walk has no end.
                  engine::Engine* e = engine::Engine::Current();
                  if (e && e->scenes().activeSceneName() == kPartyScene) s.InvokeClearStage();
                }));
      return;
    }
    default:
      engine::LogWarning("GAME: " + name() + " has no step " + std::to_string(step));
      return;
  }
}

engine::Routine PartyScene_Stage_0::CPlaySoundFootStep() {
  // The steps fall at 0.1, 1.0, 1.9, 2.8, 3.7, 4.6 and 5.5 s. The last is due half a second after
  // the end timer of step 1.
  co_await engine::WaitForSeconds(kFirstStep);
  for (int i = 0; i < kFootsteps; ++i) {
    PlayKeySound("intro_princess_foot");
    co_await engine::WaitForSeconds(kStepGap);
  }
}

void PartyScene_Stage_0::HideBareHandUnderItem(Character* princess) {
  // Null is passed down through princess, arm and skeleton, so step 1 may hand over
  // `character.Get()` untested. A slot without an attachment leaves the hand as it is.
  engine::SkeletonAnimation* arm = princess ? princess->spineArm.Get() : nullptr;
  engine::skeleton::Skeleton* skeleton = arm ? arm->Skeleton() : nullptr;
  if (!skeleton) return;
  const engine::skeleton::Slot* item = skeleton->FindSlot("item");
  if (item && item->attachment()) skeleton->SetAttachment("pri_hand_r", "");
}

}  // namespace Game::Quilvara::Scripts::Party
