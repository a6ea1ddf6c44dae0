// Focus: the focus mask of the screen-effect canvas ("Canvas/Focus"): a
// full-screen image drawn with a hole shaped by a mask texture, centred at a
// screen point and sized by a scale (screen heights across; 0 is no hole).
//
// The view drives three properties of its mask material: "_MaskPosition"
// (x and y as fractions of the screen), "_Scale" and "_MaskTex". The template's
// material is copied when the view wakes and the copy is the image's material,
// so a view made anew starts from the template's values. The image's alpha is
// the mask's opacity. Change eases with the ease set last (SetEase with an ease)
// or the curve (SetEase with a curve). Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"

namespace Pavix::Module::ScreenEffect {

class Focus : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kMaskPosition = "_MaskPosition";
  static constexpr const char* kScale = "_Scale";
  static constexpr const char* kMaskTex = "_MaskTex";

  std::shared_ptr<engine::Material> _material;          // set in the template
  engine::tween::Ease _easeType = engine::tween::Ease::Unset;
  engine::tween::AnimationCurve _animationCurve;
  std::shared_ptr<engine::Texture2D> _texture2D;
  bool _isEaseType = true;

  void Awake() override;

  // A screen point in pixels (origin bottom left) as "_MaskPosition" fractions.
  void SetPosition(engine::Vector2 position);
  void SetAlpah(float alpha);
  void SetEase(engine::tween::Ease ease);
  void SetEase(const engine::tween::AnimationCurve& curve);
  void SetTexture2D(std::shared_ptr<engine::Texture2D> texture);
  void SetSize(float size);
  // "_Scale" from its current value to `radius` over `duration`, then `endCallback`.
  void Change(float radius, float duration, Callback endCallback = {});

  float size() const;
  engine::ui::Image* image() const { return _image.Get(); }

 private:
  engine::Ref<engine::ui::Image> _image;
};

}  // namespace Pavix::Module::ScreenEffect
