// Screen: the size of the game's screen in pixels, as game code reads it each
// frame (Screen::width()). The window sets it when it is resized; headless runs
// and tests take the settings "screen.width" and "screen.height" (1280 x 720).
#pragma once

namespace engine::Screen {

int width();
int height();

}  // namespace engine::Screen
