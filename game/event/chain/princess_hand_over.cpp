// The princess's hand-over between scenes and the dress-up chain's road.
#include "game/event/chain/princess_hand_over.h"

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/game_data.h"
#include "game/frame/painting.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"

namespace Game::Quilvara::Scripts::Chain {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::Painting;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::Util;
using Character = PrincessHandOver::Character;
using EScene = PrincessHandOver::EScene;
using ScreenEffectType = PrincessHandOver::GameScene::ScreenEffectType;

// The words serve log messages only. The switch has no default, so a compiler that warns about
// unhandled enumerators can point at a newly added kind; "?" answers a value outside the enum.
const char* SceneText(EScene kind) {
  switch (kind) {
    case EScene::Hair: return "hair";
    case EScene::Makeup: return "makeup";
    case EScene::Dress: return "dressing";
    case EScene::AfternoonTea: return "tea";
    case EScene::Party: return "party";
  }
  return "?";
}

// Without a current engine the name is empty, and EndOpening would then note an empty
// moveSceneFrom.
std::string ActiveScene() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->scenes().activeSceneName() : std::string();
}

// The first live direct child "Character" of `parent` that carries the rig.
Character* PrincessUnder(const engine::Transform* parent) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->children()) {
    engine::GameObject* go = child->gameObject();
    // Liveness is tested but not the active flag, so a princess waiting hidden is still found. A
    // "Character" without the rig does not end the search either.
    if (!go->IsAlive() || go->name() != PrincessHandOver::kCharacterName) continue;
    if (auto* cha = go->GetComponent<Character>()) return cha;
  }
  return nullptr;
}

// A scene without a sceneRoot gives null, which PrincessUnder accepts, so ScenePrincess then
// answers null as well.
engine::Transform* RootOf(const PrincessHandOver::GameScene& scene) {
  engine::GameObject* root = scene.sceneRoot.Get();
  return root ? root->transform() : nullptr;
}

void SetSortingOrder(Character& cha, int order) {
  if (auto* group = cha.gameObject()->GetComponent<engine::SortingGroup>())
    group->SetSortingOrder(order);
  else
    engine::LogWarning("GAME: PrincessHandOver: the princess has no sorting group to put at order " +
                       std::to_string(order));
}

// A parked princess may be in a kept object for a whole scene: her paint layers
// take no strokes there (the hair stage makes them touchable again).
void HairTouchOff(const Character& cha) {
  for (const auto& hair : cha.hairs)
    if (engine::GameObject* go = hair.Get())
      for (Painting* p : go->GetComponentsInChildren<Painting>(true)) p->SetTouchEnable(false);
}

// The hair salon's copy wears the race's hair: her hair objects are made afresh
// from the templates, the race's one shown.
void RebuildHair(Character& cha, GameData::ERaceType race) {
  // The container is checked before anything is changed, so a princess without one keeps her old
  // hair whole.
  engine::GameObject* container = cha.attachHair.Get();
  if (!container) {
    engine::LogWarning("GAME: PrincessHandOver: the hair salon's princess has no hair container; her hair stays");
    return;
  }
  cha.InitHairData(race);
  cha.isInitPainting = false;
  for (const auto& hair : cha.hairs)
    if (engine::GameObject* go = hair.Get()) engine::Destroy(go);
  cha.hairs.clear();
  // Indices 0 to 11 must match the templates: 0 to 3 are the free hairs and 4 to 11 the paid ones,
  // so index 6 is "Hair_Pay_2".
  constexpr int kHairCount = 12;
  for (int i = 0; i < kHairCount; ++i) {
    engine::GameObject* tpl = cha.HairPrefab(i);
    engine::GameObject* made = tpl ? engine::Instantiate(tpl, container->transform()) : nullptr;
    if (made) made->SetName(tpl->name());
    // A missing template leaves an empty entry, so the indices keep their hairs.
    cha.hairs.emplace_back(made);
  }
  // Comes last because the list must be full before one hair is shown. InitHairData has replaced
  // the index by then: a copy of a princess with hair 9 ends at 2 for the race `black`.
  cha.SetHair(cha.GetHairIdx());
}

// A director's creation can run before the objects after it in the scene data
// have woken: the princess's skeletons are built first, so her dress goes on a
// skeleton and is not lost when they wake.
void BuildSkeletons(Character& cha) {
  // Skeletons that exist already are left alone, so what they wear is not reset.
  for (engine::SkeletonAnimation* spine : cha.gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(true))
    if (!spine->Skeleton()) spine->Initialize(false);
}

// Rule A from the lobby: a copy of the parked princess plays; she waits hidden.
Character* CopyOfParked(Character& parked, engine::Transform& root, EScene kind) {
  engine::GameObject* go = engine::Instantiate(parked.gameObject(), &root);
  Character* copy = go ? go->GetComponent<Character>() : nullptr;
  if (!copy) {
    // On this path she leaves the parking place and the per-scene settings below are skipped, so
    // her look stays as it was and nobody waits for the way back.
    engine::LogError(std::string("GAME: PrincessHandOver: the parked princess could not be copied into the ") +
                     SceneText(kind) + " scene; the parked princess plays herself");
    if (go) engine::Destroy(go);
    parked.transform()->SetParent(&root);
    parked.gameObject()->SetActive(true);
    return &parked;
  }
  go->SetName(PrincessHandOver::kCharacterName);
  go->SetActive(true);
  // She is hidden but stays under GameData, so Parked() still finds her. If the scene is left
  // without a change, she is the one the lobby shows again, with her old look.
  parked.gameObject()->SetActive(false);
  GameData& gd = *GameData::Instance();
  // Makeup and dressing take over the parked princess's hair index, for example 6. The hair salon
  // does not, since RebuildHair picks the hair by race.
  switch (kind) {
    case EScene::Makeup:
      copy->SetHairIdx(parked.GetHairIdx());
      UISetter::SetActive(copy->spineHairAcc.Get(), false);
      copy->isCostumDress = true;
      break;
    case EScene::Hair:
      RebuildHair(*copy, gd.selectRace);
      copy->isCostumDress = true;
      UISetter::SetActive(copy->spineHairAcc.Get(), false);
      break;
    case EScene::Dress:
      copy->SetHairIdx(parked.GetHairIdx());
      copy->isCostumDress = false;
      break;
    // TakePrincess sends these two kinds to TakeForMainScene, so they do not get here; they are
    // listed to complete the switch.
    case EScene::AfternoonTea:
    case EScene::Party:
      break;
  }
  return copy;
}

// Rule A: hair, makeup and dressing.
Character* TakeForDressUp(PrincessHandOver::GameScene& scene, EScene kind) {
  Character* parked = PrincessHandOver::Parked();
  engine::Transform* root = RootOf(scene);
  Character* own = PrincessHandOver::ScenePrincess(scene);
  const bool ordered = kind == EScene::Makeup || kind == EScene::Dress;
  // Null tells the scene to let its stages keep the princess they have. She still needs the
  // sorting order in the makeup and dressing scenes, so it is set before returning.
  if (!parked) {
    if (ordered && own) SetSortingOrder(*own, PrincessHandOver::kSortingOrder);
    return nullptr;
  }
  if (!root) {
    engine::LogError(std::string("GAME: PrincessHandOver: the ") + SceneText(kind) +
                     " scene has no sceneRoot; the parked princess stays parked");
    return nullptr;
  }
  // The scene's own princess goes before the other comes in, so that lookups by name under the
  // root meet one princess only.
  if (own && own != parked) engine::Destroy(own->gameObject());
  Character* cha = nullptr;
  const GameData& gd = *GameData::Instance();
  // A visit from the lobby can end without a change, so it plays on a copy and the original
  // survives. Inside the chain each scene builds on the last one's look, so the parked princess
  // herself moves on.
  if (gd.moveSceneFrom == gd.Lobby) {
    cha = CopyOfParked(*parked, *root, kind);
  } else {
    parked->transform()->SetParent(root);
    parked->gameObject()->SetActive(true);
    cha = parked;
  }
  if (ordered) SetSortingOrder(*cha, PrincessHandOver::kSortingOrder);
  return cha;
}

// Rule B: the tea and party main scenes.
Character* TakeForMainScene(PrincessHandOver::GameScene& scene, EScene kind) {
  Character* own = PrincessHandOver::ScenePrincess(scene);
  Character* parked = PrincessHandOver::Parked();
  engine::Transform* root = RootOf(scene);
  if (parked && root) {
    parked->transform()->SetParent(root);
    parked->gameObject()->SetActive(true);
    // Slot and attachment share one name, and "nomal" is spelled as in the skeleton, so it must
    // stay that way. A long dress gets princess_shadow_dress; the other slot is not touched.
    if (engine::SkeletonAnimation* body = parked->spineBody.Get()) {
      const char* shadow = parked->isLongDress ? "princess_shadow_dress" : "princess_shadow_nomal";
      body->Skeleton()->SetAttachment(shadow, shadow);
    }
    // The scene's own princess was found before the parked one came in: she is
    // never the travelling princess.
    if (own && own != parked) engine::Destroy(own->gameObject());
    return parked;
  }
  if (parked) {
    engine::LogError(std::string("GAME: PrincessHandOver: the ") + SceneText(kind) +
                     " scene has no sceneRoot; the parked princess stays parked");
  }
  // Without a sceneRoot `own` is null too, so when a princess is parked both errors are logged and
  // the result is null.
  if (!own) {
    engine::LogError(std::string("GAME: PrincessHandOver: the ") + SceneText(kind) +
                     " scene has no princess \"Character\" under its sceneRoot");
    return nullptr;
  }
  const GameData& gd = *GameData::Instance();
  BuildSkeletons(*own);
  own->Init(gd.selectRace, GameData::EBasicCostumeType::Dress, true);
  // The random look goes on top of the basic dress from Init, so it has to follow it. The tea
  // scene keeps the plain dress.
  if (kind == EScene::Party) own->SetRandomCustomize();
  return own;
}

// Moves `name` found under the scene's princess back under the scene's root.
void MoveBackToRoot(engine::Transform& root, std::string_view name) {
  // The path is relative to the root, for example "Character/Dress_phase". It only matches while
  // the princess is still under the root, so this has to run before she is parked.
  const std::string path = std::string(PrincessHandOver::kCharacterName) + "/" + std::string(name);
  if (engine::Transform* t = root.Find(path)) t->SetParent(&root);
}

}  // namespace

Character* PrincessHandOver::Parked() {
  return PrincessUnder(GameData::Instance()->transform());
}

void PrincessHandOver::Park(Character* cha) {
  if (!cha) return;
  GameData& gd = *GameData::Instance();
  engine::Transform* place = gd.transform();
  for (engine::Transform* child : place->children()) {
    engine::GameObject* go = child->gameObject();
    // `cha` herself is excluded, so parking a princess who is already parked does not destroy her.
    if (go != cha->gameObject() && go->IsAlive() && go->name() == kCharacterName && go->GetComponent<Character>())
      engine::Destroy(go);
  }
  cha->transform()->SetParent(place);
  HairTouchOff(*cha);
  gd._character = cha;
}

Character* PrincessHandOver::ScenePrincess(const GameScene& scene) { return PrincessUnder(RootOf(scene)); }

// The tea and party scenes always end up with a princess to work on if there is one, while the
// dress-up scenes may answer null.
Character* PrincessHandOver::TakePrincess(GameScene& scene, EScene kind) {
  if (kind == EScene::AfternoonTea || kind == EScene::Party) return TakeForMainScene(scene, kind);
  return TakeForDressUp(scene, kind);
}

void PrincessHandOver::EndOpening(GameScene& scene) {
  GameData& gd = *GameData::Instance();
  std::string main = ActiveScene();
  // "12.QV_Party_OP" becomes "12.QV_Party", the scene the dressing room later returns to. A name
  // without "_OP" is kept as it is.
  if (const size_t at = main.find("_OP"); at != std::string::npos) main.erase(at, 3);
  gd.moveSceneFrom = main;
  Util::ShuffleArray(gd.customScenes);
  const int idx = gd.customsSceneIdx;
  if (idx < 0 || idx >= static_cast<int>(gd.customScenes.size())) {
    engine::LogError("GAME: PrincessHandOver EndOpening: customsSceneIdx " + std::to_string(idx) +
                     " names no custom scene; the chain starts at the first");
    gd.customsSceneIdx = 0;
  }
  // The index moves on after the scene is chosen: at 0 the first custom scene opens and 1 is left
  // for RouteAfterLastStage to read.
  scene.MoveScene(gd.customScenes[static_cast<size_t>(gd.customsSceneIdx)], ScreenEffectType::Fade);
  gd.customsSceneIdx += 1;
}

void PrincessHandOver::RouteAfterLastStage(GameScene& scene, EScene kind) {
  GameData& gd = *GameData::Instance();
  // A single visit from the lobby returns before the Park at the end. Whether the copy replaces
  // the waiting princess is left to HandOver, which parks her only after a change.
  if (gd.moveSceneFrom == gd.Lobby) {
    scene.MoveScene(gd.Lobby, ScreenEffectType::None);
    return;
  }
  engine::Transform* root = RootOf(scene);
  switch (kind) {
    case EScene::Hair:
    case EScene::Makeup: {
      const int idx = gd.customsSceneIdx;
      // The index names the next scene to open. With two custom scenes, 1 opens the second and
      // becomes 2; at 2 none is left, so the dressing room follows and the index stays 2.
      if (idx >= 0 && idx < static_cast<int>(gd.customScenes.size())) {
        scene.MoveScene(gd.customScenes[static_cast<size_t>(idx)], ScreenEffectType::Fade);
        gd.customsSceneIdx += 1;
      } else {
        scene.MoveScene("8.QV_Dress", ScreenEffectType::Fade);
      }
      break;
    }
    case EScene::Dress:
      scene.MoveScene(gd.moveSceneFrom, ScreenEffectType::Fade);
      // Without a change these objects still hang on the princess and would travel with her, so
      // they return to the root before she is parked. After a change HandOver has destroyed them
      // and nothing is found here.
      if (root) {
        MoveBackToRoot(*root, kDressPhase);
        MoveBackToRoot(*root, kDressBoxCollider);
      }
      break;
    case EScene::AfternoonTea:
    case EScene::Party:
      engine::LogWarning(std::string("GAME: PrincessHandOver RouteAfterLastStage: the ") + SceneText(kind) +
                         " scene is no dress-up scene; it goes to the lobby");
      scene.MoveScene(gd.Lobby, ScreenEffectType::None);
      return;
  }
  // With a change the scene's MoveScene has parked her already.
  Park(ScenePrincess(scene));
}

// Leaves the parked princess alone whenever it returns early. The dress-up kinds need
// isCharacterChange as well as a princess; tea and party park theirs regardless of it.
void PrincessHandOver::HandOver(GameScene& scene, EScene kind) {
  const GameData& gd = *GameData::Instance();
  Character* cha = ScenePrincess(scene);
  switch (kind) {
    case EScene::Makeup:
      if (!gd.isCharacterChange || !cha) return;
      // Her current animation is replaced by an empty one, so the makeup scene's pose does not go
      // along with her.
      cha->SetEmptyAni();
      break;
    case EScene::Hair:
      if (!gd.isCharacterChange || !cha) return;
      break;
    case EScene::Dress:
      if (!gd.isCharacterChange || !cha) return;
      // Both are direct children of the princess while the clothes stage uses them, and would
      // otherwise leave the scene with her.
      for (const char* name : {kDressPhase, kDressBoxCollider})
        if (engine::Transform* t = cha->transform()->Find(name)) engine::Destroy(t->gameObject());
      break;
    case EScene::Party: {
      // The party may have moved her under the running stage, where ScenePrincess does not look.
      // The range check covers a currentStage that names no stage.
      if (!cha && scene.currentStage >= 0 && scene.currentStage < static_cast<int>(scene.stages.size()))
        if (auto* stage = scene.stages[static_cast<size_t>(scene.currentStage)].Get())
          cha = PrincessUnder(stage->transform());
      if (!cha) return;
      // She outlives the scene, so a tween left running would go on moving her in the parking
      // place. They are killed by transform, by game object and by the walk's id.
      engine::tween::TweenManager& tweens = engine::tween::Tweens();
      tweens.KillTarget(cha->transform());
      tweens.KillTarget(cha->gameObject());
      tweens.Kill(kMoveCharacterTween);
      break;
    }
    case EScene::AfternoonTea:
      if (!cha) return;
      break;
  }
  Park(cha);
}

}  // namespace Game::Quilvara::Scripts::Chain
