// TakePicture: the photo tool. Enabled by its scene, it pops its camera frame in,
// lets it drift until touched, lets the child drag it by its handle (`moveInput`),
// and on a release of the shutter (`button`, the object "Button") captures the
// framed view into the album (CaptureCamera) and plays the print: a white flash,
// the photo popping in, a pause, the photo flying to `photoMoveTarget`, a punch
// there; then the tool hides itself and `endCallback` runs. When the photo could
// not be saved, the "album_error" popup opens instead, the tool hides itself and
// `takeCallback` then `endCallback` run, so both always run after a shutter release.
//
// Timeline (seconds from the enabling): 0 sound "eff_object_appear_02", the frame
// at scale 2 shrinking to 1 (0.3, OutBack), both inputs off; 0.3 the handle and
// the shutter on, the drift starts (a loop of four straight legs, 8 s, endless).
// Any press kills the drift and it does not come back. From a shutter release:
// both inputs off while the save runs off the frame (the next frame on the
// stepped clock); then `takeCallback`, the flash fading (0.5), the photo popping
// (0.5, OutBack), 1.2 of pause, the flight (0.5) and the punch (0.3).
// `moveEndCallback` runs at every release of either input.
//
// Listeners on both inputs are added when the tool is enabled and every listener
// code added to them is removed when it is disabled. The save's result is bound to
// the tool, so it does nothing once the tool is destroyed. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/frame/photo/capture_camera.h"
#include "module/input/user_input.h"

namespace Tavoli::Quilvara::Scripts::Common {

class TakePicture : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr float kDriftSeconds = 8.0f;

  engine::Ref<engine::GameObject> cameraFrame;
  engine::Ref<engine::GameObject> mask;  // kept for scene data; nothing uses it
  engine::Ref<engine::GameObject> phothoFrame;
  engine::Ref<N01::Common::Scripts::Core::CaptureCamera> captureCamera;
  engine::Ref<Pavix::Module::Input::UserInput> button;
  engine::Ref<Pavix::Module::Input::UserInput> moveInput;
  engine::Ref<engine::SpriteRenderer> photo;
  engine::Ref<engine::GameObject> photoMoveTarget;
  std::vector<engine::Ref<engine::GameObject>> particleList;  // 0: the flash, 1: the arrival
  engine::Ref<engine::SpriteRenderer> white;
  Callback takeCallback;
  Callback endCallback;
  Callback moveEndCallback;
  bool _isMoveable = false;

  bool isMoveable() const { return _isMoveable; }
  // The idle drift of the frame from where it stands.
  void AutoMove();
  void OnPress(Pavix::Module::Input::UserInput* input);
  void onRelease(Pavix::Module::Input::UserInput* input);
  // True from a shutter release until the save has answered.
  bool IsSaving() const { return _saving; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static bool IsShutter(const Pavix::Module::Input::UserInput* input);
  void SetInputs(bool on);
  void OnSaved(std::shared_ptr<engine::Sprite> sprite);
  void ShowSaveError();
  void PlayPrint();
  void SpawnParticle(size_t index, const engine::Vector3* at);
  bool _saving = false;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
