// The tea scene "11.QV_AfternoonTea" played on its shipped data for the stage
// tests: stepped clock, analytics started, scripted drags from the bars.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "game/event/afternoon_tea/afternoon_tea_scene.h"
#include "game/event/afternoon_tea/afternoon_tea_scene_stage_0.h"
#include "game/event/register_event.h"
#include "game/frame/game_data.h"
#include "game/frame/ui_setter.h"
#include "game/frame/register.h"
#include "game/salon/common/register_minigame.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::AfternoonTea::Test {

using Tavoli::Quilvara::Scripts::Common::GameData;

inline engine::HarnessConfig TeaTableConfig(uint64_t seed) {
  engine::HarnessConfig c;
  c.registerTypes = [](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    RegisterMiniGameTypes(e);
    RegisterEventTypes(e);
  };
  c.settings = {"server.base_url=http://127.0.0.1:9", "analytics.start_delay_ms=0",
                "plugin.interstitial_seconds=1000"};
  c.seed = seed;
  return c;
}

// World to screen pixels of the scene's camera (orthographic 3.6, 1280 x 720).
inline engine::Vector2 Screen(engine::Vector3 w) { return {640.0f + w.x * 100.0f, 360.0f + w.y * 100.0f}; }

struct TeaTable {
  engine::Harness h;

  explicit TeaTable(uint64_t seed = 7) : h(TeaTableConfig(seed)) {
    GameData& gd = *GameData::Instance();
    gd.selectRace = GameData::ERaceType::white;
    gd.friendRace = GameData::ERaceType::black;
    gd.moveSceneFrom = gd.AfternoonTea;
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    EXPECT_TRUE(h.LoadScene("11.QV_AfternoonTea"));
  }

  AfternoonTeaScene* Scene() { return h.Find("Scene")->GetComponent<AfternoonTeaScene>(); }
  template <class T>
  T* StageAt(int i) {
    return Scene()->stages[static_cast<size_t>(i)]->GetComponent<T>();
  }
  engine::GameObject* Obj(const std::string& path) {
    const size_t cut = path.find('/');
    engine::GameObject* root = nullptr;
    for (const auto& s : Scene()->stages)
      if (s && s->name() == path.substr(0, cut)) root = s->gameObject();
    if (!root) root = h.Find(path.substr(0, cut));
    if (!root || cut == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(cut + 1));
    return t ? t->gameObject() : nullptr;
  }
  engine::Vector3 At(const std::string& path) {
    engine::GameObject* go = Obj(path);
    EXPECT_TRUE(go) << path;
    return go ? go->transform()->position() : engine::Vector3{};
  }
  static std::string StickerPath(const std::string& stage, int bar, int index) {
    const int set = index < 5 ? 0 : 1;
    return stage + "/StickerBarParent/Bar_" + std::to_string(bar) + "/Set" + std::to_string(set) + "/Sticker_" +
           std::to_string(index - set * 5);
  }
  // Picks the sticker and lets it go at `to`, then waits `settle` seconds.
  void DragFrom(const std::string& sticker, engine::Vector3 to, float settle = 1.2f) {
    const engine::Vector2 from = Screen(At(sticker));
    h.Press(from);
    h.Step();
    h.Drag(from, {from.x - 150.0f, from.y}, 0.2f, false);
    h.Advance(0.3f);
    h.Drag({from.x - 150.0f, from.y}, Screen(to), 0.4f, false);
    h.Release(Screen(to));
    h.Advance(settle);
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
  void TapCheckBox(const std::string& stage) {
    const std::string box = stage + "/CheckRoot/CheckBox";
    ASSERT_TRUE(h.StepUntil([&] { return At(box).y > -3.0f; }, 10.0f)) << stage << " check box";
    h.Advance(0.8f);
    h.Tap(Screen(At(box + "/Button")));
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
  bool Logged(const std::string& event) {
    for (const auto& e : h.engine().Get<engine::Analytics>().events())
      if (e.name == event) return true;
    return false;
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

  std::vector<std::string> Complaints() {
    std::vector<std::string> out;
    for (const engine::LogRecord& r : h.log().Records())
      if (r.level != engine::LogLevel::Info) out.push_back(r.text);
    return out;
  }
};

}  // namespace Game::Quilvara::Scripts::AfternoonTea::Test
