/*
 * Encodes a frame to PNG bytes in memory, then writes them to disk, so a failed encoding never
 * reaches the file; each outcome leaves a log line.
 */
#include "engine/window/screenshot.h"

#include "engine/core/log.h"
#include "engine/render/image_codec.h"

namespace engine {

bool SaveScreenshot(const Image& frame, const std::string& path) {
  if (frame.empty()) {
    LogError("WINDOW: no frame to save as " + path);
    return false;
  }
  std::vector<uint8_t> png = EncodePng(frame, PngChannels::RGB, 6);
  std::string error;
  // With no PNG bytes the write is skipped and error stays empty, so the log line then ends at the
  // path.
  if (png.empty() || !WriteFileAtomic(path, png, error)) {
    LogError("WINDOW: cannot write screenshot " + path + (error.empty() ? "" : ": " + error));
    return false;
  }
  Log("WINDOW: screenshot " + std::to_string(frame.width) + " x " + std::to_string(frame.height) + " written to " + path);
  return true;
}

}  // namespace engine
