// The input part: the InputSystem service, updated in FramePhase::Input.
#pragma once

namespace engine {

class Engine;

// Adds the InputSystem service and its per-frame update; a second call does nothing.
void InstallInput(Engine& engine);

}  // namespace engine
