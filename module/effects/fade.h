// Fade: the full-screen colour of the screen-effect canvas ("Canvas/Fade").
//
// The fade colour is the image's colour and its alpha the fade amount (0 clear,
// 1 opaque). The image is taken from the view's own object when it wakes.
// Change tweens the alpha on game time and leaves fades already running on the
// image alone: two fades on one image both run to their ends (the one started
// later writes last each frame) and both call back. A destroyed image ends its
// fades quietly. Main thread only.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"

namespace Pavix::Module::ScreenEffect {

class Fade : public engine::Component {
 public:
  using Callback = std::function<void()>;

  void Awake() override;

  // Red, green and blue of `color` at once; the image's alpha stays.
  void SetColor(engine::Color color);
  void SetAlpha(float alpha);
  // Alpha from its current value to `fadeValue` over `fadeDuration`, then `endCallback`.
  void Change(float fadeValue, float fadeDuration, engine::tween::Ease easeType, Callback endCallback = {});

  engine::ui::Image* image() const { return _image.Get(); }

 private:
  engine::Ref<engine::ui::Image> _image;
};

}  // namespace Pavix::Module::ScreenEffect
