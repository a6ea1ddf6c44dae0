/*
 * Reads the size from the render service when there is one, otherwise from the current engine's
 * settings, and without an engine falls back to 1280 x 720.
 */
#include "engine/render/screen.h"

#include "engine/core/engine.h"
#include "engine/render/render_service.h"

namespace engine::Screen {

int width() {
  if (RenderService* rs = CurrentRenderService()) return rs->screenWidth();
  Engine* e = Engine::Current();
  return e ? e->settings().GetInt("screen.width", 1280, 0, 16384) : 1280;
}

int height() {
  if (RenderService* rs = CurrentRenderService()) return rs->screenHeight();
  Engine* e = Engine::Current();
  return e ? e->settings().GetInt("screen.height", 720, 0, 16384) : 720;
}

}  // namespace engine::Screen
