// Installs the tween part into an engine: the TweenManager service and its
// update in FramePhase::Tweens (scaled and unscaled delta time). Idempotent.
#pragma once

namespace engine {
class Engine;
}

namespace engine::tween {
void InstallTween(Engine& engine);
}  // namespace engine::tween

namespace engine {
using tween::InstallTween;
}  // namespace engine
