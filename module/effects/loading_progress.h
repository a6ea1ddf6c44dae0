// LoadingProgress: the progress view of the screen-effect canvas: a background
// picture, a little frame animation and a bar (a slider from 0 to 1).
//
// The scene frame sets the background's sprite and replaces animationSprites
// before it shows the view. StartAnimation starts the frame routine (see
// frame_animation.h) and, with autoSliding, the bar routine, which adds
// SliderMoveAmount at every tick and starts over at 0 once the bar is full (at
// the defaults, 10 ticks a second and 0.05, about every 2 s). A caller that does
// not let the bar move by itself sets the returned slider's value. Both routines
// run on this view's object: hiding the view stops them. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "module/effects/frame_animation.h"

namespace Pavix::Module::ScreenEffect {

class LoadingProgress : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> backGroundImage;
  SpriteList animationSprites;
  engine::Ref<engine::ui::Image> animationImage;
  engine::Ref<engine::ui::Slider> slider;
  float FrameRate = 10.0f;
  float SliderMoveAmount = 0.05f;

  void Awake() override;

  engine::ui::Slider* StartAnimation(float frameRate, float sliderMoveAmount, bool autoSliding);
  // Frame 0 shown, bar at 0, rates 0.
  void Reset();
  void StopAnimation();

  int curSpriteIndex() const { return _curSpriteIndex; }

 private:
  engine::Routine LoopRefreshSlider();

  int _maxSpriteLen = 0;
  int _curSpriteIndex = 0;
  engine::RoutineHandle _cLoopRefreshSprites;
  engine::RoutineHandle _cLoopRefreshSlider;
};

}  // namespace Pavix::Module::ScreenEffect
