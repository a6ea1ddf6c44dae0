// Screenshots: the current frame (RenderService::frame) written as an RGB PNG.
// Used by the player on F12 and after a headless run. Synchronous (a person or a
// test asked for it); the photo capture uses RenderService::SavePngAsync instead.
#pragma once

#include <string>

#include "engine/render/image.h"

namespace engine {

// False (and a "WINDOW: ..." log line) when the frame is empty or the file cannot
// be written.
bool SaveScreenshot(const Image& frame, const std::string& path);

}  // namespace engine
