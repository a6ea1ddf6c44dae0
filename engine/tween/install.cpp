/*
 * Registers the Bezier path type, then adds the tween service and its frame update to the engine.
 */
#include "engine/tween/install.h"

#include "engine/core/engine.h"
#include "engine/tween/bezier_path.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

void InstallTween(Engine& engine) {
  BezierPath::Register(engine.types());
  // A repeated call stops here; a second system would advance the tweens twice a frame.
  if (engine.TryGet<TweenManager>()) return;
  engine.AddService<TweenManager>(engine);
  Engine* e = &engine;  // systems live and die with their engine
  engine.AddSystem(FramePhase::Tweens, "tweens", [e](float dt) {
    if (TweenManager* m = e->TryGet<TweenManager>()) m->Update(dt, e->time().unscaledDeltaTime);
  });
}

}  // namespace engine::tween
