/*
 * Toggles a camera between its starting orthographic size and half of it. Awake reaches the camera
 * through the fit and the label through the button; OnZoomInOut locks the button and starts a
 * tween, whose completion unlocks it, flips the direction and updates the label.
 */
#include "module/resolution/zoom_in_out_manager.h"

#include "engine/tween/tween_manager.h"

namespace Pavix::Module::Resolution {

void ZoomInOutManager::Awake() {
  CameraAutoAspect* fit = cameraAutoAspect.Get();
  _cam = engine::Ref<engine::Camera>(fit ? fit->GetComponent<engine::Camera>() : nullptr);
  engine::ui::Button* button = zoomInOutButton.Get();
  _zoomInOutText = engine::Ref<engine::ui::Text>(button ? button->GetComponentInChildren<engine::ui::Text>() : nullptr);
  if (!_cam || !button) engine::LogWarning("MODULE: ZoomInOutManager on \"" + name() + "\" lacks its camera or button");
  // Read once, so the fit should have set its size before this object wakes; later resizes do not
  // change the zoom's end points.
  if (engine::Camera* cam = _cam.Get()) _startCamSize = cam->orthographicSize();
  ShowLabel();
}

void ZoomInOutManager::ShowLabel() {
  if (engine::ui::Text* t = _zoomInOutText.Get()) t->SetText(_isZoomIn ? "Zoom In" : "Zoom Out");
}

void ZoomInOutManager::OnZoomInOut() {
  engine::Camera* cam = _cam.Get();
  if (!cam) return;
  if (engine::ui::Button* b = zoomInOutButton.Get()) b->SetInteractable(false);
  // From 3.6 the first press goes to 1.8, the next back to 3.6.
  _endCamSize = _isZoomIn ? _startCamSize * 0.5f : _startCamSize;
  engine::Ref<engine::Camera> camRef(cam);
  engine::Ref<ZoomInOutManager> self(this);
  engine::tween::Tweens().To<float>(
      [camRef] { return camRef ? camRef->orthographicSize() : 0.0f; },
      [camRef](float v) {
        if (engine::Camera* c = camRef.Get()) c->SetOrthographicSize(v);
      },
      _endCamSize,
      {.duration = 1.0f, .target = engine::Ref<engine::Object>(cam), .onComplete = [self] {
         ZoomInOutManager* z = self.Get();
         if (!z) return;
         if (engine::ui::Button* b = z->zoomInOutButton.Get()) b->SetInteractable(true);
         z->_isZoomIn = !z->_isZoomIn;
         z->ShowLabel();
       }});
}

}  // namespace Pavix::Module::Resolution
