// IMaterialModifier: the hook through which a component on a graphic's object
// changes the material that graphic draws with.
//
// When a Graphic draws, it starts from its `material` (the default UI material
// when none is set) and hands it to every enabled component of its own object that
// implements this interface, in component order; each receives what the previous
// one returned, and the graphic draws with the last result. A modifier returns a
// material it owns (a copy with its properties set), never changes the base. A
// graphic with no modifier draws with its `material` as it stands. Called in the
// Render phase on the main thread; a modifier must not change the scene.
#pragma once

#include <memory>

#include "engine/render/material.h"

namespace engine::ui {

class IMaterialModifier {
 public:
  virtual ~IMaterialModifier() = default;
  virtual std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> baseMaterial) = 0;
};

}  // namespace engine::ui
