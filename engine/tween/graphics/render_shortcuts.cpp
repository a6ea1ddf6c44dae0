/*
 * Each shortcut pairs a getter and a setter of its component and hands them to detail::MakeLerp
 * with the end value, the definition and the shortcut's name. The accessors are template
 * arguments, so they are fixed at compile time and carry no state.
 */
#include "engine/tween/graphics/render_shortcuts.h"

#include "engine/tween/graphics/alpha_access.h"
#include "engine/tween/shortcut_support.h"

namespace engine::tween {

using detail::Members;

TweenHandle ColorTo(SpriteRenderer* renderer, Color end, TweenDef def) {
  return detail::MakeLerp(renderer, Members<SpriteRenderer, Color, &SpriteRenderer::color, &SpriteRenderer::SetColor>(),
                          end, std::move(def), "ColorTo");
}

// AlphaOf makes a float property out of the colour: a write fetches the current colour, replaces
// alpha and sets the whole colour again.
TweenHandle Fade(SpriteRenderer* renderer, float alpha, TweenDef def) {
  return detail::MakeLerp(renderer, detail::AlphaOf<SpriteRenderer, &SpriteRenderer::color, &SpriteRenderer::SetColor>(),
                          alpha, std::move(def), "Fade");
}

TweenHandle OrthoSize(Camera* camera, float size, TweenDef def) {
  return detail::MakeLerp(camera, Members<Camera, float, &Camera::orthographicSize, &Camera::SetOrthographicSize>(), size,
                          std::move(def), "OrthoSize");
}

TweenHandle FieldOfView(Camera* camera, float degrees, TweenDef def) {
  return detail::MakeLerp(camera, Members<Camera, float, &Camera::fieldOfView, &Camera::SetFieldOfView>(), degrees,
                          std::move(def), "FieldOfView");
}

}  // namespace engine::tween
