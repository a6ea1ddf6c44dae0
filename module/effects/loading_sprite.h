// LoadingSprite: the frame-animation view of the screen-effect canvas: frames
// shown in turn over a full-screen background that can be switched on or off.
//
// The background is the image on the view's own object, taken when the view
// wakes; ActiveBackground makes it opaque white or clear, and warns when it is
// already so. The scene frame replaces animationSprites before it shows the
// view. The frame routine (frame_animation.h) runs on this view's object:
// hiding the view stops it. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "module/effects/frame_animation.h"

namespace Pavix::Module::ScreenEffect {

class LoadingSprite : public engine::Component {
 public:
  SpriteList animationSprites;
  engine::Ref<engine::ui::Image> animationImage;
  float FrameRate = 10.0f;

  void Awake() override;

  void StartAnimation(float frameRate, bool acitveBackground);
  void ActiveBackground(bool active);
  // Frame 0 shown, rate 0.
  void Reset();
  void StopAnimation();

  engine::ui::Image* backgroundImage() const { return _backgroundImage.Get(); }
  int curSpriteIndex() const { return _curSpriteIndex; }

 private:
  engine::Ref<engine::ui::Image> _backgroundImage;
  int _maxSpriteLen = 0;
  int _curSpriteIndex = 0;
  engine::RoutineHandle _cLoopRefreshSprites;
};

// The two refusals of a background switch; false (after the warning) when the
// background already has the asked state, judged by its alpha.
bool BackgroundSwitchAllowed(const engine::ui::Image* background, bool active);

}  // namespace Pavix::Module::ScreenEffect
