// Test helpers of the module samples: a harness with every module type, and a
// scripted input source for mouse steps.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/player/harness.h"
#include "module/register_module.h"

namespace Pavix::Module::Test {

inline engine::HarnessConfig SamplesConfig() {
  engine::HarnessConfig c;
  c.registerTypes = RegisterModuleTypes;
  return c;
}

// Plays `script` (the text form of engine/input/scripted_input.h) from the next frame.
inline std::shared_ptr<engine::ScriptedInput> PlayScript(engine::Harness& h, const std::string& script) {
  auto s = std::make_shared<engine::ScriptedInput>();
  s->Load(script);
  h.engine().Get<engine::InputSystem>().AddSource(s);
  return s;
}

template <class T>
T* DirectorOf() {
  engine::GameObject* go = engine::GameObject::Find("Director");
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace Pavix::Module::Test
