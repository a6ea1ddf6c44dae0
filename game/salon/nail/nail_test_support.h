// The nail salon played on its shipped scene "9.QV_Nail": the harness set-up
// and the scripted drags the nail tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/frame/game_data.h"
#include "game/salon/nail/nail_scene.h"
#include "game/salon/nail/nail_scene_stage_0.h"
#include "game/salon/nail/nail_scene_stage_1.h"
#include "game/salon/nail/nail_scene_stage_2.h"
#include "game/salon/salon_play_test_support.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Nail::test_support {

using Tavoli::Quilvara::Scripts::Common::GameData;

using SalonTest::Fixed;
using SalonTest::Screen;

struct NailSalon : SalonTest::SalonPlay {
  explicit NailSalon(GameData::ERaceType race = GameData::ERaceType::white)
      : SalonPlay("9.QV_Nail", "", [race] {
          GameData& gd = *GameData::Instance();
          gd.selectRace = race;
          gd.moveSceneFrom = gd.Lobby;
        }) {}

  NailScene* Scene() { return h.Find("Scene")->GetComponent<NailScene>(); }
  NailScene_Stage_0* Tips() { return Scene()->stages[0]->GetComponent<NailScene_Stage_0>(); }
  NailScene_Finger* Finger(int i) { return Tips()->_fingers[static_cast<size_t>(i)].Get(); }
  NailScene_Stage_1* Manicure() { return Scene()->stages[1]->GetComponent<NailScene_Stage_1>(); }
  NailScene_Stage_2* Accessories() { return Scene()->stages[2]->GetComponent<NailScene_Stage_2>(); }
  // The sprite's name without "(Clone)".
  std::string Sprite(engine::SpriteRenderer* r) {
    std::string name = r && r->sprite() ? r->sprite()->name() : std::string();
    if (const auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at);
    return name;
  }
  std::string NailSprite(int i) { return Sprite(Finger(i)->nailRoot.Get()); }
  static std::string TipSticker(int index) { return Sticker(0, 0, index); }
  // The bar sticker of `index` in bar `bar` of stage `stage`.
  static std::string Sticker(int stage, int bar, int index) {
    return "Stage_" + std::to_string(stage) + "/StickerBarParent/Bar_" + std::to_string(bar) + "/Set" +
           (index < 5 ? "0" : "1") + "/Sticker_" + std::to_string(index < 5 ? index : index - 5);
  }

  // Until the tip bar is in and takes touch.
  void WaitForBar() {
    ASSERT_TRUE(h.StepUntil([&] { return Tips()->_curretnStep == 2 && Obj("Stage_0/StickerBarParent/Bar_0")->activeSelf(); },
                            15.0f));
    h.Advance(3.0f);
  }
  // Picks the sticker at `sticker` and lets it go at `to`.
  void DragFrom(const std::string& sticker, engine::Vector3 to) { DragSticker(sticker, Fixed(to)); }
  void DragTip(int index, engine::Vector3 to) { DragFrom(TipSticker(index), to); }
  // Picks the sticker and strokes `path` (world points) with the finger down.
  void Stroke(const std::string& sticker, const std::vector<engine::Vector3>& path) {
    const engine::Vector2 from = Screen(At(sticker));
    h.Press(from);
    h.Step();
    h.Drag(from, {from.x - 150.0f, from.y}, 0.2f, false);
    h.Advance(0.3f);
    engine::Vector2 at{from.x - 150.0f, from.y};
    for (const engine::Vector3& p : path) {
      h.Drag(at, Screen(p), 0.3f, false);
      at = Screen(p);
    }
    h.Release(at);
    h.Advance(1.2f);
  }
  void TapCheckBox(const std::string& stage = "Stage_0") { SalonPlay::TapCheckBox(stage); }
  // From the scene's start to the manicure's bar, the check box up.
  void ToManicure() {
    WaitForBar();
    TapCheckBox();
    ASSERT_TRUE(h.StepUntil([&] { return Scene()->currentStage == 1; }, 5.0f));
    ASSERT_TRUE(h.StepUntil([&] { return At("Stage_1/CheckRoot/CheckBox").y > -3.0f; }, 15.0f));
    h.Advance(0.8f);
  }
  void ToAccessories() {
    ToManicure();
    TapCheckBox("Stage_1");
    ASSERT_TRUE(h.StepUntil([&] { return Scene()->currentStage == 2; }, 10.0f));
    ASSERT_TRUE(h.StepUntil([&] { return At("Stage_2/CheckRoot/CheckBox").y > -3.0f; }, 15.0f));
    h.Advance(0.8f);
  }
  void TapCategory(int stage, int button) {
    h.Tap(Screen(At("Stage_" + std::to_string(stage) + "/StickerBarParent/Button_" + std::to_string(button))));
    h.Advance(3.5f);
  }
  bool Playing(const std::string& key) {
    auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
    return ext && ext->IsPlaying(key);
  }
};

}  // namespace Game::Quilvara::Scripts::Nail::test_support
