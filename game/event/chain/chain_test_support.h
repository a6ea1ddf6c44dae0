// Test support of the princess hand-over: fixture scenes named like the game's
// (testdata/assets/Scenes, written by tools/content/make_chain_test_scenes.py)
// whose director, `ChainFixtureScene`, applies the hand-over rules the way the
// scene classes do: the princess taken at creation and given to every stage,
// the hand-over in its MoveScene before (or, in the tea scene, after) the base
// move, and the road after the last stage. Its lobby stands in for the real
// one's column of the rules: at creation the chain fields are reset and the
// shared princess is shown, and a content is opened with the princess parked
// or dropped by target.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/field_codecs.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "game/event/chain/princess_hand_over.h"
#include "game/frame/frame_test_support.h"
#include "game/frame/game_data.h"
#include "game/frame/game_stage.h"
#include "game/salon/common/register_minigame.h"

namespace Game::Quilvara::Scripts::Chain::Test {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Character = PrincessHandOver::Character;
using EScene = PrincessHandOver::EScene;
using ScreenEffectType = PrincessHandOver::GameScene::ScreenEffectType;

// A stage with the princess it works on.
class ChainFixtureStage : public Tavoli::Quilvara::Scripts::Common::GameStage {
 public:
  engine::Ref<Character> character;
};

class ChainFixtureScene : public Tavoli::Quilvara::Scripts::Common::GameScene {
 public:
  // "lobby", "hair", "makeup", "dress", "nail", "opening", "tea" or "party".
  std::string kind;
  engine::Ref<engine::GameObject> characterRoot;  // the lobby's
  // What TakePrincess gave at creation (empty: null).
  engine::Ref<Character> taken;
  // The lobby's princess.
  engine::Ref<Character> princess;

  bool TakesPrincess() const {
    return kind == "hair" || kind == "makeup" || kind == "dress" || kind == "tea" || kind == "party";
  }
  EScene Kind() const {
    if (kind == "hair") return EScene::Hair;
    if (kind == "makeup") return EScene::Makeup;
    if (kind == "dress") return EScene::Dress;
    if (kind == "tea") return EScene::AfternoonTea;
    return EScene::Party;
  }
  ChainFixtureStage* Stage(int i) const {
    return i < static_cast<int>(stages.size()) ? static_cast<ChainFixtureStage*>(stages[i].Get()) : nullptr;
  }

  void Awake() override {
    GameScene::Awake();
    GameData& gd = *GameData::Instance();
    if (kind == "lobby") {
      gd.moveSceneFrom = engine::Engine::Current()->scenes().activeSceneName();
      gd.customsSceneIdx = 0;
      gd.isCharacterChange = false;
      engine::GameObject* root = characterRoot.Get();
      princess = gd.GetCharacter(root ? root->transform() : nullptr);
      return;
    }
    if (!TakesPrincess()) return;
    Character* cha = PrincessHandOver::TakePrincess(*this, Kind());
    taken = cha;
    if (cha)
      for (const auto& s : stages)
        if (auto* stage = static_cast<ChainFixtureStage*>(s.Get())) stage->character = cha;
  }

  void MoveScene(const std::string& sceneName, ScreenEffectType type) override {
    ++moves;
    lastMove = sceneName;
    lastType = type;
    if (!TakesPrincess()) {
      GameScene::MoveScene(sceneName, type);
      return;
    }
    const bool baseFirst = PrincessHandOver::BaseMovesFirst(Kind());
    if (baseFirst) GameScene::MoveScene(sceneName, type);
    PrincessHandOver::HandOver(*this, Kind());
    if (!baseFirst) GameScene::MoveScene(sceneName, type);
  }

  // The end of the scene's last stage.
  void Finish() {
    if (kind == "opening") {
      PrincessHandOver::EndOpening(*this);
    } else if (kind == "tea" || kind == "party") {
      MoveScene(GameData::Instance()->Lobby, ScreenEffectType::None);
    } else if (TakesPrincess()) {
      PrincessHandOver::RouteAfterLastStage(*this, Kind());
    }
  }

  // The lobby opens a content: the move first, then its princess parked (shown
  // for the dress-up scenes, hidden for the nail salon) or left to end with the
  // lobby (the tea and party openings).
  void Open(const std::string& target) {
    GameData& gd = *GameData::Instance();
    MoveScene(target, ScreenEffectType::None);
    Character* cha = princess.Get();
    if (target == gd.AfternoonTea_OP || target == gd.Party_OP) {
      gd.isHairAcc = false;
      gd.handItem.clear();
      gd.originBodySlots.clear();
      gd.originArmSlots.clear();
      gd.originEyeSlots.clear();
      return;
    }
    PrincessHandOver::Park(cha);
    if (cha && target == gd.Nail) cha->gameObject()->SetActive(false);
  }

  int moves = 0;
  std::string lastMove;  // the last MoveScene's target and type
  ScreenEffectType lastType = ScreenEffectType::None;
};

inline void RegisterChainFixtureTypes(engine::Engine& e) {
  engine::TypeRegistry& types = e.types();
  if (types.Find(typeid(ChainFixtureScene))) return;
  types.Add<ChainFixtureStage>("ChainFixtureStage")
      .Base<Tavoli::Quilvara::Scripts::Common::GameStage>()
      .Field("character", &ChainFixtureStage::character);
  types.Add<ChainFixtureScene>("ChainFixtureScene")
      .Base<Tavoli::Quilvara::Scripts::Common::GameScene>()
      .Field("kind", &ChainFixtureScene::kind)
      .Field("characterRoot", &ChainFixtureScene::characterRoot);
}

inline engine::HarnessConfig ChainHarnessConfig() {
  engine::HarnessConfig c = Tavoli::Quilvara::Scripts::Common::Test::FrameHarnessConfig();
  auto frame = c.registerTypes;
  c.registerTypes = [frame](engine::Engine& e) {
    frame(e);
    RegisterMiniGameTypes(e);
    RegisterChainFixtureTypes(e);
  };
  c.assetsDir = QV_SOURCE_DIR "/game/event/chain/testdata/assets";
  c.screenWidth = 640;
  c.screenHeight = 360;
  // Nothing listens on the discard port; ads stay off without an init reply.
  c.settings = {"server.base_url=http://127.0.0.1:9", "plugin.interstitial_seconds=1",
                "analytics.start_delay_ms=0"};
  return c;
}

// Every princess rig alive, kept and inactive ones included.
inline std::vector<Character*> AllPrincesses() { return engine::FindObjectsOfType<Character>(true); }

// How many princesses wait under the GameData object.
inline int ParkedCount() {
  int n = 0;
  for (engine::Transform* t : GameData::Instance()->transform()->children())
    n += t->gameObject()->IsAlive() && t->gameObject()->name() == "Character";
  return n;
}

}  // namespace Game::Quilvara::Scripts::Chain::Test
