/*
 * Plays a scene as a chain of stages: each started stage gets an end handler, and its call leads
 * to the next stage or out of the scene. currentStage is the shared cursor; StartStage moves it,
 * while the end handler, CurrentStage and MoveScene read it to know which stage is meant.
 * GameData's moveSceneFrom decides the analytics names and the road after the last stage, so it
 * must be set before the scene awakes. Leaving goes through MoveScene, which quiets the running
 * stage around the base class's move.
 */
#include "game/salon/common/mini_game_scene.h"

#include "engine/core/bind_to.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/key_sound.h"
#include "game/frame/ui_setter.h"
#include "game/salon/common/mini_game_stage.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::MiniGame {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::UISetter;

}  // namespace

void MiniGameScene::Awake() {
  GameScene::Awake();
  SceneStart();
}

// The order matters: the animation folder and the princess must be in place before StartStage,
// because a stage's Init may already play her animations. The princess goes to the later, still
// waiting stages too, as nothing hands her over again when they start.
void MiniGameScene::SceneStart() {
  const Row& row = SceneRow();
  FirebaseManager::Instance()->ContentsPlaytimeStart(PlayTimeName());
  GameData::Instance()->aniPrefix = row.aniPrefix;
  if (!row.music.empty()) Tavoli::Quilvara::Scripts::Common::PlayKeySound(row.music);
  if (Character* princess = TakeOverPrincess()) {
    for (const engine::Ref<GameStage>& stage : stages) {
      if (auto* own = dynamic_cast<MiniGameStage*>(stage.Get())) own->character = engine::Ref<Character>(princess);
    }
  }
  StartStage(currentStage);
}

void MiniGameScene::StartStage(int stage) {
  if (stage < 0 || stage >= static_cast<int>(stages.size()) || !stages[stage]) {
    engine::LogError("GAME: " + gameObject()->name() + " has no stage " + std::to_string(stage));
    return;
  }
  currentStage = stage;
  GameStage* next = stages[stage].Get();
  next->gameObject()->SetActive(true);
  BeforeStageInit(stage);
  next->Init();
  // One end per start: a stage that invokes clearStage again (or while the
  // fade to its successor runs) would skip a stage.
  _clearedStage = -1;
  // Traced for stage 0: its first end finds -1 and passes, a repeat during the fade finds 0 and is
  // ignored. Once stage 1 has started the mark is -1 again, but currentStage is 1, so a late call
  // from stage 0 is still turned away.
  next->clearStage = engine::BindTo(engine::Ref<engine::Object>(this), [this, stage] {
    if (_clearedStage == stage || currentStage != stage) {
      engine::LogWarning("GAME: stage " + std::to_string(stage) + " of " + gameObject()->name() +
                         " ended again; ignored");
      return;
    }
    // Marked before OnStageClear, since an at-once switch runs StartStage inside that call and
    // resets the mark for the new stage.
    _clearedStage = stage;
    OnStageClear();
  });
}

void MiniGameScene::OnStageClear() {
  const int next = currentStage + 1;
  if (next >= static_cast<int>(stages.size())) {
    AfterLastStage();
    return;
  }
  const StageSwitch kind = SwitchAfter(currentStage);
  if (kind == StageSwitch::AtOnce) {
    StartNextStage(next);
    return;
  }
  // The fade's end comes from the kept screen-effect objects; it reaches this
  // scene only while it exists.
  auto start = engine::BindTo(engine::Ref<engine::Object>(this), [this, next] { StartNextStage(next); });
  if (kind == StageSwitch::WhiteFade)
    UISetter::FadeInWithWhite(start);
  else
    UISetter::FadeInWithWhiteShowInterstitialAds({}, start);
}

// The ended stage stays active and current until this runs, so it remains on screen while the
// white rises. CurrentStage has to be read before StartStage moves the index on.
void MiniGameScene::StartNextStage(int next) {
  if (GameStage* done = CurrentStage()) done->gameObject()->SetActive(false);
  StartStage(next);
}

void MiniGameScene::AfterLastStage() {
  if (InDressUpChain()) {
    RouteInChain();
    return;
  }
  MoveScene(GameData::Instance()->Lobby, ScreenEffectType::None);
}

void MiniGameScene::OnBackButton() {
  GameScene::OnBackButton();
  MoveScene(GameData::Instance()->Lobby, ScreenEffectType::None);
  const std::string name = BackName();
  if (!name.empty()) FirebaseManager::Instance()->ContentsClick(name);
}

// CheckChange comes first, while the stage is still running. The tweens are killed without
// completing because stage steps hang on their completion callbacks and would otherwise fire
// during the exit.
void MiniGameScene::MoveScene(const std::string& sceneName, ScreenEffectType type) {
  GameStage* stage = CurrentStage();
  if (stage) stage->CheckChange();
  engine::tween::Tweens().KillAll(false);
  if (stage) {
    // A MiniGameStage also has delayed steps that run on Util, out of reach of StopAllCoroutines;
    // StopStage blocks those as well.
    if (auto* own = dynamic_cast<MiniGameStage*>(stage))
      own->StopStage();
    else
      stage->StopAllCoroutines();
  }
  if (BaseMovesFirst()) {
    GameScene::MoveScene(sceneName, type);
    HandOverPrincess();
  } else {
    HandOverPrincess();
    GameScene::MoveScene(sceneName, type);
  }
  FirebaseManager::Instance()->ContentsPlaytimeEnd();
}

void MiniGameScene::TouchDragOnPress() { engine::Log("press"); }

void MiniGameScene::TouchDragOnRelease() { engine::Log("Release"); }

std::string MiniGameScene::PlayTimeName() const {
  const Row& row = SceneRow();
  if (!row.dressUpChain) return row.playTime;
  const GameData& gd = *GameData::Instance();
  if (gd.moveSceneFrom == gd.Party) return "Party";
  if (gd.moveSceneFrom == gd.AfternoonTea) return "Tea";
  return row.playTime;
}

// Unlike the play time, which falls back to the row's own name, an unlisted origin gives no name
// here: makeup entered from the nail scene logs "Make_up" as play time but no back click.
std::string MiniGameScene::BackName() const {
  const Row& row = SceneRow();
  if (!row.dressUpChain) return row.backName;
  const GameData& gd = *GameData::Instance();
  if (gd.moveSceneFrom == gd.Lobby) return row.backName;
  if (gd.moveSceneFrom == gd.Party) return "Party_Back";
  if (gd.moveSceneFrom == gd.AfternoonTea) return "Tea_Back";
  return {};
}

// With two switches, last is 1: ended stage 0 takes entry 0, stages 1 and 5 both take entry 1. A
// negative stage counts as 0.
MiniGameScene::StageSwitch MiniGameScene::SwitchAfter(int endedStage) const {
  const std::vector<StageSwitch>& switches = SceneRow().switches;
  if (switches.empty()) return StageSwitch::AtOnce;
  if (endedStage < 0) endedStage = 0;
  const auto last = static_cast<int>(switches.size()) - 1;
  return switches[endedStage < last ? endedStage : last];
}

MiniGameScene::GameStage* MiniGameScene::CurrentStage() const {
  if (currentStage < 0 || currentStage >= static_cast<int>(stages.size())) return nullptr;
  return stages[currentStage].Get();
}

bool MiniGameScene::InDressUpChain() const {
  return SceneRow().dressUpChain && GameData::Instance()->moveSceneFrom != GameData::Instance()->Lobby;
}

}  // namespace Game::Quilvara::Scripts::MiniGame
