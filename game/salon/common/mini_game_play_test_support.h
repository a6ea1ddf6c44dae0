// Test support of the mini-game scenes played on their shipped scene data: a
// harness with the module library's, the frame's and the mini-game library's
// types plus those of the scene's own layer (salon or event), analytics started, no ads (nothing
// listens on the discard port), and the moves a child makes on a sticker
// stage: picking a sticker out of the bar, carrying it, stroking, lifting, and
// tapping the check box.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/analytics.h"
#include "engine/player/harness.h"
#include "game/frame/game_data.h"
#include "game/frame/register.h"
#include "game/frame/reward/tuffaloo_popup.h"
#include "game/salon/common/mini_game_scene.h"
#include "game/salon/common/mini_game_stage.h"
#include "game/salon/common/register_minigame.h"
#include "module/register_module.h"
#include "module/services/firebase_manager.h"

namespace Game::Quilvara::Scripts::MiniGame::Play {

using Tavoli::Quilvara::Scripts::Common::GameData;

// `layer` registers the scene layer's types (RegisterSalonTypes, RegisterEventTypes).
inline engine::HarnessConfig PlayConfig(void (*layer)(engine::Engine&), uint64_t seed = 12345) {
  engine::HarnessConfig c;
  c.registerTypes = [layer](engine::Engine& e) {
    Pavix::Module::RegisterModuleTypes(e);
    Tavoli::Quilvara::Scripts::Common::RegisterFrameTypes(e);
    RegisterMiniGameTypes(e);
    layer(e);
  };
  // The interstitial policy waits long, so no ad interrupts a played stage.
  c.settings = {"server.base_url=http://127.0.0.1:9", "plugin.interstitial_seconds=1000",
                "analytics.start_delay_ms=0"};
  c.seed = seed;
  return c;
}

// World to screen pixels of the scenes' camera (orthographic 3.6, 1280 x 720).
inline engine::Vector2 Screen(engine::Vector3 w) { return {640.0f + w.x * 100.0f, 360.0f + w.y * 100.0f}; }

inline std::function<engine::Vector3()> Fixed(engine::Vector3 at) {
  return [at] { return at; };
}

// How a sticker is carried once it is out of the bar.
struct Carry {
  std::string proxyPoint;      // the proxy's child brought to the target ("Stage_0/SelectSpray/BrushPosition")
  float stroke = 0.0f;         // then strokes this far to either side
  float pickSeconds = 0.3f;    // wait once the sticker is out of the bar
  std::function<void()> hold;  // runs while the finger is still down
  float settleSeconds = 1.2f;  // wait after the lift
};

// One shipped mini-game scene, loaded.
struct ScenePlay {
  engine::Harness h;

  // `from` is GameData's moveSceneFrom (empty: left as it is); `before` runs
  // once the game data exists, before the scene loads.
  ScenePlay(engine::HarnessConfig config, const std::string& scene, const std::string& from = "",
            const std::function<void()>& before = {})
      : h(std::move(config)) {
    if (!from.empty()) GameData::Instance()->moveSceneFrom = from;
    if (before) before();
    FirebaseManager::Instance()->Init();
    h.engine().Get<engine::Analytics>().WaitForStart();
    EXPECT_TRUE(h.LoadScene(scene));
  }

  MiniGameScene* Director() { return h.Find("Scene")->GetComponent<MiniGameScene>(); }
  template <class Stage>
  Stage* StageAt(int i) {
    return Director()->stages[static_cast<size_t>(i)]->template GetComponent<Stage>();
  }

  // An object by its scene path, active or not: a path starts at a stage (by
  // its name), at the companion's popup or at an active root object.
  engine::GameObject* Obj(const std::string& path) {
    const size_t cut = path.find('/');
    const std::string first = path.substr(0, cut);
    engine::GameObject* root = nullptr;
    // Null once the scene has been left.
    engine::GameObject* director = h.Find("Scene");
    MiniGameScene* scene = director ? director->GetComponent<MiniGameScene>() : nullptr;
    if (scene) {
      for (const auto& stage : scene->stages)
        if (stage && stage->gameObject()->name() == first) root = stage->gameObject();
      if (!root && first == "TuffalooPopup" && !scene->stages.empty() && scene->stages[0])
        if (auto* stage = scene->stages[0]->GetComponent<MiniGameStage>(); stage && stage->tuffalooPopup)
          root = stage->tuffalooPopup->gameObject();
    }
    if (!root) root = h.Find(first);
    if (!root || cut == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(cut + 1));
    return t ? t->gameObject() : nullptr;
  }
  bool Active(const std::string& path) {
    engine::GameObject* go = Obj(path);
    EXPECT_TRUE(go) << path;
    return go && go->activeSelf();
  }
  engine::Vector3 At(const std::string& path) {
    engine::GameObject* go = Obj(path);
    EXPECT_TRUE(go) << path;
    return go ? go->transform()->position() : engine::Vector3{};
  }
  static std::string StickerPath(const std::string& stage, int category, int index) {
    return stage + "/StickerBarParent/Bar_" + std::to_string(category) + "/Set0/Sticker_" + std::to_string(index);
  }

  // Picks the sticker out of the bar and carries it to `target` (read once the
  // sticker is out), strokes, runs `hold`, then lifts and lets the drop settle.
  void DragSticker(const std::string& sticker, const std::function<engine::Vector3()>& target,
                   const Carry& how = Carry()) {
    const engine::Vector2 from = Screen(At(sticker));
    const engine::Vector2 out{from.x - 150.0f, from.y};
    h.Press(from);
    h.Step();
    h.Drag(from, out, 0.2f, false);
    h.Advance(how.pickSeconds);
    engine::Vector3 to = target();
    if (!how.proxyPoint.empty()) {
      const std::string proxy = how.proxyPoint.substr(0, how.proxyPoint.rfind('/'));
      to = to + At(proxy) - At(how.proxyPoint);
    }
    h.Drag(out, Screen(to), 0.4f, false);
    engine::Vector2 end = Screen(to);
    if (how.stroke > 0.0f) {
      const engine::Vector3 side{how.stroke, 0, 0};
      h.Drag(Screen(to), Screen(to + side), 0.3f, false);
      end = Screen(to - side);
      h.Drag(Screen(to + side), end, 0.3f, false);
    }
    if (how.hold) how.hold();
    h.Release(end);
    h.Advance(how.settleSeconds);
  }
  // Waits until the stage's check box has risen into view, then taps it.
  void TapCheckBox(const std::string& stage) {
    ASSERT_TRUE(h.StepUntil([&] { return At(stage + "/CheckRoot/CheckBox").y > -3.0f; }, 15.0f));
    h.Advance(0.8f);
    h.Tap(Screen(At(stage + "/CheckRoot/CheckBox/Button")));
  }

  std::vector<std::string> Events() { return h.Events(); }
  bool Logged(const std::string& name) {
    for (const std::string& e : Events())
      if (e == name) return true;
    return false;
  }
  // Warnings and errors logged so far (a missing sound, animation or object).
  std::vector<std::string> Complaints() { return h.Complaints(); }
};

}  // namespace Game::Quilvara::Scripts::MiniGame::Play
