// Test support of the item panel and the purchase: the shipped panel template
// (three bars of two rows of six stickers; bar 2 carries attendance day 0's
// reward) under a stage "Stage_0" with a heart counter on a camera canvas and
// an inactive heart template, in the scene "6.QV_Hair".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frame/game_stage.h"
#include "game/frame/sticker_bar/hair_shape_sticker.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/sticker_bar/sticker_bar_test_support.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test {

using Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker;

inline const std::vector<std::string>& PanelSounds() {
  static const std::vector<std::string> keys = {
      "eff_object_appear_01", "eff_object_disappear_02", "eff_category_select", "eff_sticker_fail",
      "eff_sticker_purchase", "eff_object_select_01",    "eff_sticker_drag",    "eff_object_put_01"};
  return keys;
}

inline engine::HarnessConfig PanelConfig() {
  engine::HarnessConfig c = FrameHarnessConfig();
  c.assetsDir = QV_ASSETS_DIR;
  c.settings = {"analytics.start_delay_ms=1"};
  return c;
}

template <class Stage = GameStage>
struct PanelFixture {
  engine::Harness h{PanelConfig()};
  Stage* stage = nullptr;
  StickerBarParent* panel = nullptr;
  engine::ui::Text* counter = nullptr;

  // `hearts` < 0 stores none.
  explicit PanelFixture(int hearts = 10) {
    MakeStage(h, "6.QV_Hair");
    UseSounds(PanelSounds());
    if (hearts >= 0) GameData::Instance()->SetHeart(hearts);
    engine::GameObject* go = engine::GameObject::Create("Stage_0");
    stage = go->AddComponent<Stage>();
    engine::GameObject* copy = engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Common/StickerPanel"),
                                                   go->transform());
    panel = copy->GetComponent<StickerBarParent>();
    stage->stickerBar = engine::Ref<StickerBarParent>(panel);
    for (auto& bar : panel->stickerBar)
      for (auto& set : bar->sets)
        for (auto& s : set->stickers)
          static_cast<Hair_Shape_Sticker*>(s.Get())->gameStage = engine::Ref<GameStage>(stage);

    engine::GameObject* canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::ui::RectTransform>();
    auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Ref<engine::Camera>(engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>());
    canvas->planeDistance = 5;
    engine::GameObject* textGo = Child(canvasGo, "HeartText");
    textGo->AddComponent<engine::ui::RectTransform>();
    counter = textGo->AddComponent<engine::ui::Text>();
    counter->SetText("?");
    stage->heartText = engine::Ref<engine::ui::Text>(counter);
    engine::GameObject* heart = MakeSpriteObject("HeartPrefab", {0, 10, 0});
    heart->SetActive(false);
    stage->heartPrefab = engine::Ref<engine::GameObject>(heart);
  }

  StickerBar* Bar(int i) const { return panel->stickerBar[static_cast<size_t>(i)].Get(); }
  // Sticker `index` (0 to 11) of bar `bar` as the scene gave it.
  Hair_Shape_Sticker* Sticker(int bar, int index) const {
    for (auto& set : Bar(bar)->sets)
      for (auto& s : set->stickers)
        if (s->index == index) return static_cast<Hair_Shape_Sticker*>(s.Get());
    return nullptr;
  }
  TouchDragObject* Button(int i) const { return panel->items[static_cast<size_t>(i)].Get(); }
  engine::GameObject* ButtonChild(int i, const char* name) const {
    return Button(i)->transform()->Find(name)->gameObject();
  }
  bool StickerInput(int bar, int index) const { return InputOf(Sticker(bar, index))->enabled(); }
  float Now() const { return engine::Time::unscaledTime(); }
  // Show, and the steps until the panel is in; false when it never came.
  bool ShowAndWait() {
    bool shown = false;
    panel->Show([&] { shown = true; });
    StepUntil([&] { return shown; });
    return shown;
  }
  // Steps until `done` holds (at most `seconds` of the clock); the unscaled time then.
  float StepUntil(const std::function<bool()>& done, float seconds = 10.0f) {
    const float end = Now() + seconds;
    while (!done() && Now() < end) h.Step();
    return Now();
  }
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test
