// The input part: the InputSystem service, updated in FramePhase::Input from the
// sources' unscaled frame time. "input.multi_touch" (true) sets the multi-touch
// switch at start; game code may change it later (Input::SetMultiTouchEnabled).
// The window feeds it through a MouseTouchBridge; tests and headless runs add a
// ScriptedInput with InputSystem::AddSource.
#pragma once

namespace engine {

class Engine;

// Adds the InputSystem service and its per-frame update; a second call does nothing.
void InstallInput(Engine& engine);

}  // namespace engine
