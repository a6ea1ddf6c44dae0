// Test support of the touch guides and widgets: objects built in code as scene
// data would build them, and the harness clock read in seconds.
#pragma once

#include <string>

#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "game/frame/frame_test_support.h"
#include "module/input/user_input.h"

namespace Tavoli::Quilvara::Scripts::Common::Test {

inline engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 local = {}) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(local);
  return go;
}

// A guide particle holder with two systems, their emission switched as given.
inline engine::GameObject* MakeParticles(engine::GameObject* parent, const std::string& name, bool emitting) {
  engine::GameObject* go = Child(parent, name);
  for (const char* part : {"Sparkle", "Glow"}) {
    auto* ps = Child(go, part)->AddComponent<engine::ParticleSystem>();
    ps->emission.enabled = emitting;
  }
  return go;
}

inline bool Emitting(engine::GameObject* holder) {
  bool on = true;
  for (auto* ps : holder->GetComponentsInChildren<engine::ParticleSystem>(true)) on = on && ps->emission.enabled;
  return on;
}

// A touch target with a 1 x 1 box, woken with its fields set.
template <class T = Pavix::Module::Input::UserInput>
T* MakeTouch(const std::string& name, engine::GameObject* parent = nullptr, engine::Vector3 at = {}) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1, 1});
  T* u = go->AddComponent<T>();
  u->touchCollider = engine::Ref<engine::Collider2D>(box);
  u->colliderType = Pavix::Module::Input::UserInput::EColliderType::Box;
  u->useClick = true;
  go->SetActive(true);
  return u;
}

// Advances until the game clock reads `seconds` (from the harness's start).
inline void RunTo(engine::Harness& h, float seconds) {
  h.StepUntil([&] { return engine::Time::time() >= seconds - 1e-4f; }, 600.0f);
}

}  // namespace Tavoli::Quilvara::Scripts::Common::Test
