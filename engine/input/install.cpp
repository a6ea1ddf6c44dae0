#include "engine/input/install.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {

void InstallInput(Engine& engine) {
  if (engine.TryGet<InputSystem>()) return;
  InputSystem& input = engine.AddService<InputSystem>(&engine);
  input.SetMultiTouchEnabled(engine.settings().GetBool("input.multi_touch", true));
  // Sources move on real (unscaled) time, so a drag lasts as long at any time scale.
  engine.AddSystem(FramePhase::Input, "input", [&engine, &input](float) {
    input.BeginFrame(engine.time().unscaledDeltaTime);
  });
}

}  // namespace engine
