// SpriteAdjustment: places an object at one of nine points of the visible game
// area (ResolutionManager::GameRealSize), its box inside the edge, plus an offset.
//
// The object's size is its BoxCollider2D's size (unscaled). Placing waits for the
// end of the frame, so it sees the values the camera fit stored this frame: it
// runs after every OnChangedResolution (the listener lives as long as this
// component) and, while updateAnchor is set, after every Update. The position is
// a world position with z = 0. A disabled component on an active object is still
// placed after a change of the game area; only the per-frame placing follows
// `enabled`. An object that is not active is not placed.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/box_collider_2d.h"

namespace Pavix::Module::Resolution {

class SpriteAdjustment : public engine::Component {
 public:
  enum class EPreset {
    TopLeft = 0, TopCenter = 1, TopRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8
  };

  engine::Ref<engine::BoxCollider2D> collider;
  EPreset _ePreset = EPreset::MiddleCenter;
  engine::Vector2 offset{};
  bool updateAnchor = false;

  void Awake() override;
  void Update() override;

  // Places the object at the end of the current frame.
  void UpdateAnchor();
  engine::Routine CUpdateAnchor();

  // Where a box of half extents `half` goes for a game area of half extents `game`.
  static engine::Vector2 AnchoredPosition(EPreset preset, engine::Vector2 game, engine::Vector2 half,
                                          engine::Vector2 offset);

 private:
  // UpdateAnchor's wait, hosted by the manager (a disabled component hosts none).
  static engine::Routine CPlaceAtEndOfFrame(engine::Ref<SpriteAdjustment> self);
  void Place();
};

}  // namespace Pavix::Module::Resolution

QV_ENUM_NAMES(Pavix::Module::Resolution::SpriteAdjustment::EPreset,
              {"TopLeft", Pavix::Module::Resolution::SpriteAdjustment::EPreset::TopLeft},
              {"TopCenter", Pavix::Module::Resolution::SpriteAdjustment::EPreset::TopCenter},
              {"TopRight", Pavix::Module::Resolution::SpriteAdjustment::EPreset::TopRight},
              {"MiddleLeft", Pavix::Module::Resolution::SpriteAdjustment::EPreset::MiddleLeft},
              {"MiddleCenter", Pavix::Module::Resolution::SpriteAdjustment::EPreset::MiddleCenter},
              {"MiddleRight", Pavix::Module::Resolution::SpriteAdjustment::EPreset::MiddleRight},
              {"BottomLeft", Pavix::Module::Resolution::SpriteAdjustment::EPreset::BottomLeft},
              {"BottomCenter", Pavix::Module::Resolution::SpriteAdjustment::EPreset::BottomCenter},
              {"BottomRight", Pavix::Module::Resolution::SpriteAdjustment::EPreset::BottomRight});
