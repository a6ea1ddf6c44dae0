/*
 * Splits frame stepping into a plain function that shows one frame and a coroutine that waits
 * between calls to it.
 */
#include "module/effects/frame_animation.h"

#include <limits>
#include <utility>

namespace Pavix::Module::ScreenEffect {

float TickInterval(float frameRate) {
  return frameRate > 0.0f ? 1.0f / frameRate : std::numeric_limits<float>::infinity();
}

int ShowFrame(const SpriteList& sprites, engine::ui::Image* image, int index, int& frameCount) {
  frameCount = static_cast<int>(sprites.size());
  if (frameCount == 0) return 0;
  // Index 5 in a list of 3 shows frame 0 and returns 1.
  if (index < 0 || index >= frameCount) index = 0;
  if (image) image->SetSprite(sprites[index]);
  return (index + 1) % frameCount;
}

// The coroutine keeps references for all but the callback, so the fields behind them must outlive
// it.
engine::Routine FrameLoop(const float& frameRate, const SpriteList& sprites, const engine::Ref<engine::ui::Image>& image,
                          int& index, int& frameCount, std::function<void()> afterTick) {
  while (true) {
    engine::WaitForSeconds wait(TickInterval(frameRate));
    co_await wait;
    index = ShowFrame(sprites, image.Get(), index, frameCount);
    if (afterTick) afterTick();
  }
}

}  // namespace Pavix::Module::ScreenEffect
