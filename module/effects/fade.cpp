/*
 * Recolours one Image cached in Awake: the two setters write at once, while Change hands the alpha
 * to a tween.
 */
#include "module/effects/fade.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/tween/graphics/ui_shortcuts.h"

namespace Pavix::Module::ScreenEffect {

void Fade::Awake() { _image = gameObject()->GetComponent<engine::ui::Image>(); }

void Fade::SetColor(engine::Color color) {
  engine::ui::Image* image = _image.Get();
  if (!image) return;
  // The alpha passed in is dropped: {0.2, 0.3, 0.4, 1} on an image at alpha 0.4 gives {0.2, 0.3,
  // 0.4, 0.4}.
  image->SetColor({color.r, color.g, color.b, image->color().a});
}

void Fade::SetAlpha(float alpha) {
  engine::ui::Image* image = _image.Get();
  if (!image) return;
  engine::Color c = image->color();
  c.a = alpha;
  image->SetColor(c);
}

void Fade::Change(float fadeValue, float fadeDuration, engine::tween::Ease easeType, Callback endCallback) {
  engine::tween::Fade(_image.Get(), fadeValue,
                      {.duration = fadeDuration, .ease = easeType, .onComplete = [cb = std::move(endCallback)] {
                         // The callback is optional, and calling an empty std::function throws.
                         if (cb) cb();
                       }});
}

}  // namespace Pavix::Module::ScreenEffect
