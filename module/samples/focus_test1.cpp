/*
 * Polls the mouse each frame and starts a focus in or out at the pointer; the completion callbacks
 * set the flags that admit the next one.
 */
#include "module/samples/focus_test1.h"

#include "engine/input/input.h"
#include "module/effects/screen_effect_manager.h"

namespace Pavix::Module::ScreenEffect {

namespace {

engine::Vector2 Pointer() {
  engine::Vector3 p = engine::Input::mousePosition();
  return {p.x, p.y};
}

}  // namespace

void FocusTest1::Update() {
  if (_isFocusing) return;
  ScreenExtension& effects = *ScreenEffectManager::Instance()->Extension();
  // The callbacks run after the 1 s transition, when this component may be gone, so they hold a
  // Ref and test it before use.
  engine::Ref<FocusTest1> self(this);
  if (engine::Input::GetMouseButton(0) && _focusOut) {
    _isFocusing = true;
    effects.FocusIn(Pointer(), 1.0f, focusInAnimationCurve, focusTexture, [self] {
      if (!self) return;
      self->_focusIn = true;
      self->_isFocusing = false;
    });
  }
  if (engine::Input::GetMouseButton(1) && _focusIn) {
    _isFocusing = true;
    effects.FocusOut(Pointer(), 1.0f, focusOutAnimationCurve, focusTexture, [self] {
      if (!self) return;
      self->_isFocusing = false;
      self->_focusOut = true;
    });
  }
}

}  // namespace Pavix::Module::ScreenEffect
