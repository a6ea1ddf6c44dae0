// FocusTest1: the focus mask's sample. While no focus runs: the left mouse button
// held closes the mask on the pointer (once the mask is open), then the right
// button held opens it again there (once it has closed), each over 1 s along
// its curve with `focusTexture` as the mask.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/tween/animation_curve.h"

namespace Pavix::Module::ScreenEffect {

class FocusTest1 : public engine::Component {
 public:
  std::shared_ptr<engine::Texture2D> focusTexture;
  engine::tween::AnimationCurve focusInAnimationCurve;
  engine::tween::AnimationCurve focusOutAnimationCurve;
  bool _isFocusing = false;
  bool _focusOut = true;
  bool _focusIn = false;

  void Update() override;
};

}  // namespace Pavix::Module::ScreenEffect
