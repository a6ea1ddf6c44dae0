/*
 * Binds UI properties to detail::MakeLerp, through member accessors where the class has them and
 * through lambdas for the canvas group's plain field. Graphic shortcuts work on the base class, so
 * images and texts share them.
 */
#include "engine/tween/graphics/ui_shortcuts.h"

#include "engine/tween/graphics/alpha_access.h"
#include "engine/tween/shortcut_support.h"

namespace engine::tween {

using detail::Members;

TweenHandle ColorTo(ui::Graphic* graphic, Color end, TweenDef def) {
  return detail::MakeLerp(graphic, Members<ui::Graphic, Color, &ui::Graphic::color, &ui::Graphic::SetColor>(), end,
                          std::move(def), "ColorTo");
}

TweenHandle Fade(ui::Graphic* graphic, float alpha, TweenDef def) {
  return detail::MakeLerp(graphic, detail::AlphaOf<ui::Graphic, &ui::Graphic::color, &ui::Graphic::SetColor>(), alpha,
                          std::move(def), "Fade");
}

// The group's alpha is a public field without accessor functions, so Members can't wrap it. The
// lambdas cast Object back to CanvasGroup unchecked, which holds because they are handed over
// together with a CanvasGroup as the target.
TweenHandle Fade(ui::CanvasGroup* group, float alpha, TweenDef def) {
  detail::Access<float> access;
  access.getFn = [](Object* o) { return static_cast<ui::CanvasGroup*>(o)->alpha; };
  access.setFn = [](Object* o, float a) { static_cast<ui::CanvasGroup*>(o)->alpha = a; };
  return detail::MakeLerp(group, std::move(access), alpha, std::move(def), "Fade");
}

TweenHandle Size(ui::RectTransform* rect, Vector2 size, TweenDef def) {
  return detail::MakeLerp(rect, Members<ui::RectTransform, Vector2, &ui::RectTransform::sizeDelta, &ui::RectTransform::SetSizeDelta>(),
                          size, std::move(def), "Size");
}

TweenHandle AnchorPos(ui::RectTransform* rect, Vector2 position, TweenDef def) {
  return detail::MakeLerp(
      rect, Members<ui::RectTransform, Vector2, &ui::RectTransform::anchoredPosition, &ui::RectTransform::SetAnchoredPosition>(),
      position, std::move(def), "AnchorPos");
}

}  // namespace engine::tween
