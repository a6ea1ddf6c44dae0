/*
 * Splits the mask's state between two holders: opacity is in the image's colour, while the hole's
 * position, size and texture are in a material private to this view. Awake has to run before the
 * setters, because until it swaps in the copy they would write to the shared template material.
 * Change reads and writes the scale through size and SetSize, so the material holds the current
 * size.
 */
#include "module/effects/focus.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/tween/tween_manager.h"

namespace Pavix::Module::ScreenEffect {

void Focus::Awake() {
  _image = gameObject()->GetComponent<engine::ui::Image>();
  // The template's material is an asset shared by every copy: each view drives its own.
  if (_material) _material = std::make_shared<engine::Material>(*_material);
  else engine::LogWarning("SCREENEFFECT: the focus view has no mask material; the mask draws no hole");
  if (engine::ui::Image* image = _image.Get()) image->material = _material;
}

void Focus::SetPosition(engine::Vector2 position) {
  if (!_material) return;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // On a 1280 x 720 screen {320, 540} becomes 0.25 and 0.75. The fractions are worked out at the
  // call, from the screen size of that moment.
  _material->SetVector(kMaskPosition, {position.x / w, position.y / h, 0.0f, 0.0f});
}

void Focus::SetAlpah(float alpha) {
  engine::ui::Image* image = _image.Get();
  if (!image) return;
  engine::Color c = image->color();
  c.a = alpha;
  image->SetColor(c);
}

void Focus::SetEase(engine::tween::Ease ease) {
  _easeType = ease;
  _isEaseType = true;
}

void Focus::SetEase(const engine::tween::AnimationCurve& curve) {
  _animationCurve = curve;
  _isEaseType = false;
}

void Focus::SetTexture2D(std::shared_ptr<engine::Texture2D> texture) {
  _texture2D = std::move(texture);
  if (_material) _material->SetTexture(kMaskTex, _texture2D);
}

void Focus::SetSize(float size) {
  if (_material) _material->SetFloat(kScale, size);
}

float Focus::size() const { return _material ? _material->GetFloat(kScale) : 0.0f; }

void Focus::Change(float radius, float duration, Callback endCallback) {
  engine::tween::TweenDef def{.duration = duration, .ease = _easeType, .target = engine::Ref<engine::Object>(this),
                              .onComplete = [cb = std::move(endCallback)] {
                                if (cb) cb();
                              }};
  if (!_isEaseType) def.curve = _animationCurve;
  // The lambdas capture a Ref instead of the bare pointer, so a tween that outlasts the view reads
  // 0 and writes nothing.
  engine::Ref<Focus> self(this);
  engine::tween::Tweens().To<float>(
      [self] { return self ? self->size() : 0.0f; },
      [self](float v) {
        if (self) self->SetSize(v);
      },
      radius, std::move(def));
}

}  // namespace Pavix::Module::ScreenEffect
