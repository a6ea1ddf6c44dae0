// The tea scene "11.QV_AfternoonTea" played on its shipped data for the stage
// tests: stepped clock, analytics started, scripted drags from the bars.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/event/afternoon_tea/afternoon_tea_scene.h"
#include "game/event/afternoon_tea/afternoon_tea_scene_stage_0.h"
#include "game/event/register_event.h"
#include "game/frame/game_data.h"
#include "game/frame/ui_setter.h"
#include "game/salon/common/mini_game_play_test_support.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::AfternoonTea::Test {

using Tavoli::Quilvara::Scripts::Common::GameData;

using MiniGame::Play::Fixed;
using MiniGame::Play::Screen;

struct TeaTable : MiniGame::Play::ScenePlay {
  explicit TeaTable(uint64_t seed = 7)
      : ScenePlay(MiniGame::Play::PlayConfig(&RegisterEventTypes, seed), "11.QV_AfternoonTea", "", [] {
          GameData& gd = *GameData::Instance();
          gd.selectRace = GameData::ERaceType::white;
          gd.friendRace = GameData::ERaceType::black;
          gd.moveSceneFrom = gd.AfternoonTea;
        }) {}

  AfternoonTeaScene* Scene() { return h.Find("Scene")->GetComponent<AfternoonTeaScene>(); }
  static std::string StickerPath(const std::string& stage, int bar, int index) {
    const int set = index < 5 ? 0 : 1;
    return stage + "/StickerBarParent/Bar_" + std::to_string(bar) + "/Set" + std::to_string(set) + "/Sticker_" +
           std::to_string(index - set * 5);
  }
  // Picks the sticker and lets it go at `to`, then waits `settle` seconds.
  void DragFrom(const std::string& sticker, engine::Vector3 to, float settle = 1.2f) {
    MiniGame::Play::Carry how;
    how.settleSeconds = settle;
    DragSticker(sticker, Fixed(to), how);
  }
  // A loose object (the bottle) dragged from where it stands.
  void DragObject(const std::string& path, engine::Vector3 to, float settle = 1.0f) {
    const engine::Vector2 from = Screen(At(path));
    h.Press(from);
    h.Step();
    h.Drag(from, Screen(to), 0.5f, false);
    h.Release(Screen(to));
    h.Advance(settle);
  }
  std::string SpriteOf(const std::string& path) {
    engine::GameObject* go = Obj(path);
    auto* r = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    std::string name = r && r->sprite() ? r->sprite()->name() : std::string();
    if (const auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at);
    return name;
  }
  bool Shown(const std::string& path) {
    engine::GameObject* go = Obj(path);
    return go && go->activeInHierarchy();
  }
  bool Playing(const std::string& key) {
    auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
    return ext && ext->IsPlaying(key);
  }
  // The preparation's table as a child who chose the free items 0 and 1 leaves
  // it (teapot 0, cups 0 and 1 with decorations, tray 0, desserts 0, 1, 2, 0),
  // then its end, until the tea party starts. The preparation's own play has
  // its test; this keeps the party's under the sanitizers' time limit.
  void Prepare() {
    auto* prep = StageAt<AfternoonTeaScene_Stage_0>(0);
    ASSERT_TRUE(h.StepUntil([&] { return prep->_curretnStep == 1; }, 5.0f));
    auto dress = [&](engine::SpriteRenderer* r, const std::string& sprite) {
      Tavoli::Quilvara::Scripts::Common::UISetter::SetSprite(r, prep->atlas, sprite);
      r->gameObject()->SetActive(true);
    };
    dress(prep->_teapot.Get(), "preparation_teapot_free_0");
    for (size_t i = 0; i < 2; ++i) {
      const std::string cup = i == 0 ? "free_0" : "free_1";
      dress(prep->_teaCup_Holder[i].Get(), "preparation_teacup_holder_" + cup);
      dress(prep->_teaCup_Back[i].Get(), "preparation_teacup_back_" + cup);
      dress(prep->_teaCup_Front[i].Get(), "preparation_teacup_front_" + cup);
      dress(prep->_teaCup_Prop[i].Get(), "preparation_teacup_prop_" + cup);
    }
    dress(prep->_teaTray.Get(), "preparation_dessert_tray_free_0");
    dress(prep->_teaTrayTop.Get(), "preparation_dessert_tray_free_0");
    for (size_t i = 0; i < 4; ++i) {
      engine::SkeletonAnimation* dessert = prep->_deserts[i].Get();
      dessert->gameObject()->SetActive(true);
      Tavoli::Quilvara::Scripts::Common::UISetter::SetSkin(dessert, i == 3 ? "free_0" : "free_" + std::to_string(i));
    }
    prep->StopStage();
    prep->InvokeClearStage();
    ASSERT_TRUE(h.StepUntil([&] { return Scene()->currentStage == 1; }, 10.0f));
  }
};

}  // namespace Game::Quilvara::Scripts::AfternoonTea::Test
