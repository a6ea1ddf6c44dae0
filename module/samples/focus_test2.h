// FocusTest2: the focus mask that follows the pointer. At Start the mask opens to
// 0.3 at once, fully opaque, with `texture2D`; each frame the wheel turns its size
// (`wheelSpeed` a notch), kept within 0..3, and the mask sits on the pointer.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace Pavix::Module::ScreenEffect {

class FocusTest2 : public engine::Component {
 public:
  float wheelSpeed = 10.0f;
  std::shared_ptr<engine::Texture2D> texture2D;
  float _scroll = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace Pavix::Module::ScreenEffect
