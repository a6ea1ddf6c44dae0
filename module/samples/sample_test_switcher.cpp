/*
 * Moves between the sample scenes behind a chosen screen effect. Awake finds the active scene in
 * the name list and wires the controls, then Start restores the effect chosen in the previous
 * scene. Both buttons end in OnMoveToScene, which starts the effect, has the target loaded and
 * passes on a callback that takes the effect away again. Those effect callbacks capture at most
 * the target name and never this component, so they do not depend on its surviving the scene
 * change.
 */
#include "module/samples/sample_test_switcher.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "module/effects/screen_effect_manager.h"

namespace Pavix::Module::ScreenEffect {

namespace {

ScreenExtension& Effects() { return *ScreenEffectManager::Instance()->Extension(); }

void Load(const std::string& scene) { engine::Engine::Current()->scenes().LoadScene(scene); }

// A button that is unset or already destroyed gives a null pointer and is skipped, so a scene may
// leave either one out.
void Show(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (engine::ui::Button* b = button.Get()) b->gameObject()->SetActive(on);
}

}  // namespace

void SampleTest::Awake() {
  _curSceneName = engine::Engine::Current()->scenes().activeSceneName();
  auto found = std::find(sampleSceneNames.begin(), sampleSceneNames.end(), _curSceneName);
  _curSceneIndex = found == sampleSceneNames.end() ? -1 : static_cast<int>(found - sampleSceneNames.begin());
  // With three names `last` is 2: index 1 shows both buttons and index 2 hides next. With an empty
  // list `last` and the index are both -1, so neither button shows.
  const int last = static_cast<int>(sampleSceneNames.size()) - 1;
  // The lambda reads the index when the button is pressed, not when the listener is added.
  if (engine::ui::Button* b = prevButton.Get()) b->onClick.AddListener([this] { OnMoveToScene(_curSceneIndex - 1); }, this);
  if (engine::ui::Button* b = nextButton.Get()) b->onClick.AddListener([this] { OnMoveToScene(_curSceneIndex + 1); }, this);
  Show(prevButton, _curSceneIndex > 0);
  Show(nextButton, _curSceneIndex < last);
  if (engine::ui::Dropdown* d = dropdown.Get())
    d->onValueChanged.AddListener([this](int) { OnDropDownChanged(dropdown.Get()); }, this);
  ScreenEffectManager::Instance()->SetEnabled(true);
}

void SampleTest::Start() {
  _curScreenEffectType = ScreenData::curScreenEffectType;
  if (engine::ui::Dropdown* d = dropdown.Get()) {
    // The listener from Awake is already attached, so the value is set without notifying it. The
    // number is cast straight to and from the enum, so the drop-down's options must stand in the
    // enum's order.
    d->SetValueWithoutNotify(static_cast<int>(_curScreenEffectType));
    d->RefreshShownValue();
  }
}

void SampleTest::OnDropDownChanged(engine::ui::Dropdown* changed) {
  if (!changed) return;
  _curScreenEffectType = static_cast<ScreenData::ScreenEffectType>(changed->value());
  // The static copy is what the next scene's Start reads; the member alone would be lost with this
  // component.
  ScreenData::curScreenEffectType = _curScreenEffectType;
}

void SampleTest::OnMoveToScene(int sceneIndex) {
  if (sceneIndex < 0 || sceneIndex >= static_cast<int>(sampleSceneNames.size())) {
    engine::LogWarning("SampleTest: scene index " + std::to_string(sceneIndex) + " is outside the " +
                       std::to_string(sampleSceneNames.size()) + " sample scenes; nothing moves");
    return;
  }
  // A copy, because the callbacks may run after this component and its name list are gone.
  const std::string target = sampleSceneNames[sceneIndex];
  switch (_curScreenEffectType) {
    case ScreenData::ScreenEffectType::Fade:
      Effects().FadeInWithWhite([target] { Load(target); }, [] { Effects().FadeOut(nullptr, nullptr); });
      break;
    case ScreenData::ScreenEffectType::LoadingSpine:
      Effects().ShowLoadingSpine([target] { Load(target); }, [] {
        ScreenEffectManager::Instance()->SetCanvasCamera();
        Effects().HideLoadingSpine(3.0f, nullptr);
      });
      break;
    case ScreenData::ScreenEffectType::LoadingProgress:
      // Here and in the sprite case the effect is started first and the load follows at once,
      // whereas the two cases above leave the load to the effect's first callback.
      Effects().ShowLoadingProgress(true, 10.0f, 0.05f, [] { Effects().HideLoadingProgress(3.0f); });
      Load(target);
      break;
    case ScreenData::ScreenEffectType::LoadingAnimation:
      Effects().ShowLoadingSprite(10.0f, true, [] { Effects().HideLoadingSprite(3.0f); });
      Load(target);
      break;
    default: break;
  }
}

}  // namespace Pavix::Module::ScreenEffect
