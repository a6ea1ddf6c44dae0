/*
 * Wires two touch targets to tint and log handlers while the component is enabled, and logs the
 * pointer's world position in each frame that finds the input manager in a state other than None.
 * OnEnable adds the listeners and OnDisable takes them off, so the two must stay paired.
 */
#include "module/samples/input_sample_scene.h"

#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "module/input/input_manager.h"

namespace Pavix::Module::Input {

namespace {

const char* BoolText(bool b) { return b ? "True" : "False"; }

// A target with no SpriteRenderer keeps its colour; the handlers still log.
void Tint(UserInput* input, engine::Color c) {
  if (!input) return;
  if (auto* r = input->GetComponent<engine::SpriteRenderer>()) r->SetColor(c);
}

// Two decimals, as 3.14159 gives 3.14. A text longer than 31 characters is cut by snprintf, not
// written past the buffer.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

void SampleScene::OnEnable() {
  InputManager::Instance()->SetMovableBoundary(movableInput.Get());
  for (const engine::Ref<UserInput>& target : {rectInput, polygonInput}) {
    UserInput* t = target.Get();
    if (!t) continue;
    // The closures hold a plain this, and a listener left behind by OnDisable would report twice
    // after the next enable.
    t->onPress.AddListener([this](UserInput* i) { OnPressInput(i); }, this);
    t->onRelease.AddListener([this](UserInput* i) { OnReleaseInput(i); }, this);
    t->onDrag.AddListener([this](UserInput* i) { OnDragInput(i); }, this);
  }
}

void SampleScene::OnDisable() {
  for (const engine::Ref<UserInput>& target : {rectInput, polygonInput})
    if (UserInput* t = target.Get()) t->RemoveAllListeners();
}

void SampleScene::Update() {
  InputManager* manager = InputManager::Instance();
  if (manager->GetState() == InputManager::State::None) return;
  engine::Vector3 p = manager->GetInputWorldPosition();
  engine::Log("[input position]  3d: (" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + "),  2d : (" +
              Number(p.x) + ", " + Number(p.y) + ")");
}

void SampleScene::OnPressInput(UserInput* input) {
  Tint(input, engine::Color{0, 1, 0, 1});
  if (input) engine::Log(std::string("Press. IsEnter : ") + BoolText(input->IsEnter()));
}

void SampleScene::OnReleaseInput(UserInput* input) {
  Tint(input, engine::Color{0, 0, 1, 1});
  if (input) engine::Log(std::string("Release. IsEnter : ") + BoolText(input->IsEnter()));
}

void SampleScene::OnDragInput(UserInput* input) {
  if (input) engine::Log("Drag. : " + input->gameObject()->name());
}

}  // namespace Pavix::Module::Input
