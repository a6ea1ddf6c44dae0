// ResolutionManager: the visible game area, as the camera fit last computed it.
//
// The game is laid out for a design area of 1280 x 720 pixels at 100 pixels per
// unit; CameraAutoAspect fits the main camera to the screen each frame and
// stores here the visible area's half extents in world units (GameRealSize) and
// its size in screen pixels (GameRealResolution). Both read (0, 0) until a fit
// has run. A persistent singleton, kept across scene loads.
//
// OnChangedResolution fires when either value is set to a different one, before
// the new value is stored: a listener that reads the value at once still sees
// the old one, so listeners defer their reading (SpriteAdjustment waits for the
// end of the frame). One refresh that changes both values fires twice.
// Listeners run in the Update phase of the camera fit and may add or remove
// listeners.
#pragma once

#include "engine/core/core.h"
#include "module/core/singleton.h"

namespace Pavix::Module::Resolution {

class ResolutionManager : public Core::PersistentSingleton<ResolutionManager> {
 public:
  static constexpr int PPU = 100;
  static constexpr float MAX_ASPECT = 2.1666667f;      // 13:6
  static constexpr float MIN_ASPECT = 1.3333334f;      // 4:3
  static constexpr float DEFAULT_ASPECT = 1.7777778f;  // 16:9
  static constexpr int DEFAULT_SAFETY_AREA_WIDTH = 1280;
  static constexpr int DEFAULT_SAFETY_AREA_HEIGHT = 720;

  engine::Event<> OnChangedResolution;
  engine::Vector2 cameraOrthographicSize{};  // not used
  engine::Vector2 currentSafetyArea{};

  void Awake() override;

  engine::Vector2 GameRealSize() const { return _gameRealSize; }
  void SetGameRealSize(engine::Vector2 value);
  engine::Vector2 GameRealResolution() const { return _gameRealResolution; }
  void SetGameRealResolution(engine::Vector2 value);

 private:
  // Notifies first, then stores (see the header comment).
  void Change(engine::Vector2& slot, engine::Vector2 value);

  engine::Vector2 _gameRealSize{};
  engine::Vector2 _gameRealResolution{};
};

}  // namespace Pavix::Module::Resolution
