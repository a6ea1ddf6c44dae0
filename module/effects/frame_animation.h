// The frame animation shared by the three frame views (LoadingProgress,
// LoadingSprite, LoadingSpriteNoBG): a routine that ticks FrameRate times a
// second of game time and shows the view's frames in turn.
//
// Each tick shows frame `index` and moves the index on, modulo the length of
// the list in use at that tick (a list replaced by a shorter one wraps back
// into it); an empty list shows nothing and the index stays 0. A rate of 0 or
// less never ticks. The rate is read anew before each wait, so a rate set while
// the routine runs applies from the next wait on.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace Pavix::Module::ScreenEffect {

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

// Seconds between ticks at `frameRate` ticks per second (+infinity for none).
float TickInterval(float frameRate);

// Shows frame `index` of `sprites` on `image` (when there is one) and returns the
// index of the next tick; `frameCount` is set to the list's length.
int ShowFrame(const SpriteList& sprites, engine::ui::Image* image, int index, int& frameCount);

// Forever: wait 1 / frameRate, show the frame, then `afterTick` (the text of the
// view without background). The references are fields of the hosting view.
engine::Routine FrameLoop(const float& frameRate, const SpriteList& sprites, const engine::Ref<engine::ui::Image>& image,
                          int& index, int& frameCount, std::function<void()> afterTick = {});

}  // namespace Pavix::Module::ScreenEffect
