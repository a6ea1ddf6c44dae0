// The null backend: no display. Present keeps the frame it was given (tests look
// at it) and counts it; events come only from the Post* calls and reach the
// callbacks at the next PollEvents, as a real window's would.
#include "engine/window/window.h"

namespace engine {

bool NullWindow::Open(const WindowConfig& config, std::string&) {
  width_ = config.width;
  height_ = config.height;
  title_ = config.title;
  open_ = true;
  return true;
}

void NullWindow::PollEvents() {
  auto queued = std::move(queued_);
  queued_.clear();
  for (auto& fn : queued) fn();
}

void NullWindow::Present(const Image& frame) {
  last_ = frame;
  ++presented_;
}

void NullWindow::PostResize(int width, int height) {
  queued_.push_back([this, width, height] {
    width_ = width;
    height_ = height;
    if (events_.resize) events_.resize(width, height);
  });
}

void NullWindow::PostClose() {
  queued_.push_back([this] { if (events_.close) events_.close(); });
}

void NullWindow::PostMouseButton(int button, bool down, int x, int y) {
  queued_.push_back([this, button, down, x, y] { if (events_.mouseButton) events_.mouseButton(button, down, x, y); });
}

void NullWindow::PostMouseMotion(int x, int y) {
  queued_.push_back([this, x, y] { if (events_.mouseMotion) events_.mouseMotion(x, y); });
}

void NullWindow::PostKey(int key, bool down) {
  queued_.push_back([this, key, down] { if (events_.key) events_.key(key, down); });
}

std::unique_ptr<Window> CreateNullWindow() { return std::make_unique<NullWindow>(); }

}  // namespace engine
