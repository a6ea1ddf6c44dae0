// The nail salon played on its shipped scene "9.QV_Nail": the harness set-up
// and the scripted drags the nail tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "game/salon/common/register_minigame.h"
#include "game/salon/nail/nail_scene.h"
#include "game/salon/nail/nail_scene_stage_0.h"
#include "game/salon/nail/nail_scene_stage_1.h"
#include "game/salon/nail/nail_scene_stage_2.h"
#include "game/salon/register_salon.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Nail::test_support {

using Tavoli::Quilvara::Scripts::Common::GameData;

inline engine::HarnessConfig NailConfig() {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    Game::Quilvara::Scripts::RegisterMiniGameTypes(e);
    Game::Quilvara::Scripts::RegisterSalonTypes(e);
  };
  // Nothing listens on the discard port; the interstitial policy waits long.
  c.settings = {"server.base_url=http://127.0.0.1:9", "plugin.interstitial_seconds=1000",
                "analytics.start_delay_ms=0"};
  return c;
}

// World to screen pixels of the scene's camera (orthographic 3.6, 1280 x 720).
inline engine::Vector2 Screen(engine::Vector3 w) { return {640.0f + w.x * 100.0f, 360.0f + w.y * 100.0f}; }

struct NailSalon {
  engine::Harness h{NailConfig()};

  explicit NailSalon(GameData::ERaceType race = GameData::ERaceType::white) {
    GameData::Instance()->selectRace = race;
    GameData::Instance()->moveSceneFrom = GameData::Instance()->Lobby;
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    EXPECT_TRUE(h.LoadScene("9.QV_Nail"));
  }

  NailScene* Scene() { return h.Find("Scene")->GetComponent<NailScene>(); }
  NailScene_Stage_0* Tips() { return Scene()->stages[0]->GetComponent<NailScene_Stage_0>(); }
  NailScene_Finger* Finger(int i) { return Tips()->_fingers[static_cast<size_t>(i)].Get(); }
  NailScene_Stage_1* Manicure() { return Scene()->stages[1]->GetComponent<NailScene_Stage_1>(); }
  NailScene_Stage_2* Accessories() { return Scene()->stages[2]->GetComponent<NailScene_Stage_2>(); }
  // An object by path; a first part "Stage_N" is the stage object, active or not.
  engine::GameObject* Obj(const std::string& path) {
    const size_t cut = path.find('/');
    const std::string first = path.substr(0, cut);
    engine::GameObject* root = nullptr;
    for (int i = 0; i < 3; ++i)
      if (first == "Stage_" + std::to_string(i)) root = Scene()->stages[static_cast<size_t>(i)]->gameObject();
    if (!root) root = h.Find(first);
    if (!root || cut == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(cut + 1));
    return t ? t->gameObject() : nullptr;
  }
  engine::Vector3 At(const std::string& path) {
    engine::GameObject* go = Obj(path);
    EXPECT_TRUE(go) << path;
    return go ? go->transform()->position() : engine::Vector3{};
  }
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
  void DragFrom(const std::string& sticker, engine::Vector3 to) {
    const engine::Vector2 from = Screen(At(sticker));
    h.Press(from);
    h.Step();
    h.Drag(from, {from.x - 150.0f, from.y}, 0.2f, false);
    h.Advance(0.3f);
    h.Drag({from.x - 150.0f, from.y}, Screen(to), 0.4f, false);
    h.Release(Screen(to));
    h.Advance(1.2f);
  }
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
  void TapCheckBox(const std::string& stage = "Stage_0") {
    ASSERT_TRUE(h.StepUntil([&] { return At(stage + "/CheckRoot/CheckBox").y > -3.0f; }, 15.0f));
    h.Advance(0.8f);
    h.Tap(Screen(At(stage + "/CheckRoot/CheckBox/Button")));
  }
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
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : h.engine().Get<engine::Analytics>().events()) out.push_back(e.name);
    return out;
  }
  bool Logged(const std::string& name) {
    for (const std::string& e : Events())
      if (e == name) return true;
    return false;
  }
  std::vector<std::string> Complaints() {
    std::vector<std::string> out;
    for (const engine::LogRecord& r : h.log().Records())
      if (r.level != engine::LogLevel::Info) out.push_back(r.text);
    return out;
  }
  bool Playing(const std::string& key) {
    auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
    return ext && ext->IsPlaying(key);
  }
};

}  // namespace Game::Quilvara::Scripts::Nail::test_support
