// LoadingSpriteNoBG: the frame-animation view with a "Now Loading" text whose
// dots grow at every tick of the frame routine (frame_animation.h). Unlike
// LoadingSprite its background is never switched: ActiveBackground only warns
// when asked for the state the background already has. The text index is never
// reset, so the text goes on where it stopped at the next show. A top-level
// class, outside the screen-effect namespace. Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "module/effects/frame_animation.h"

class LoadingSpriteNoBG : public engine::Component {
 public:
  Pavix::Module::ScreenEffect::SpriteList animationSprites;
  engine::Ref<engine::ui::Image> animationImage;
  engine::Ref<engine::ui::Text> loadingText;
  std::array<std::string, 4> animationStrings{"Now Loading", "Now Loading.", "Now Loading..", "Now Loading..."};
  float FrameRate = 10.0f;

  void Awake() override;

  void StartAnimation(float frameRate, bool acitveBackground);
  void ActiveBackground(bool active);
  // Frame 0 shown, rate 0; the text stays where it is.
  void Reset();
  void StopAnimation();

  engine::ui::Image* backgroundImage() const { return _backgroundImage.Get(); }
  int curSpriteIndex() const { return _curSpriteIndex; }
  int curTextIndex() const { return _curTextIndex; }

 private:
  void AdvanceText();

  engine::Ref<engine::ui::Image> _backgroundImage;
  int _maxSpriteLen = 0;
  int _curSpriteIndex = 0;
  int _curTextIndex = 0;
  engine::RoutineHandle _cLoopRefreshSprites;
};
