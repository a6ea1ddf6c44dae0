// Pavix::Module::Input::SampleScene: the touch routing sample. While enabled the
// input manager's movable boundary is `movableInput` and both targets report to
// it: a press turns the target green and logs "Press. IsEnter : True|False", a
// release turns it blue and logs "Release. IsEnter : ...", a drag logs the
// target's name; each frame with a pointer down logs its world position. The
// boundary stays set on the manager after the scene is left.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/box_collider_2d.h"
#include "module/input/user_input.h"

namespace Pavix::Module::Input {

class SampleScene : public engine::Component {
 public:
  engine::Ref<UserInput> rectInput;
  engine::Ref<UserInput> polygonInput;
  engine::Ref<engine::BoxCollider2D> movableInput;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPressInput(UserInput* input);
  void OnReleaseInput(UserInput* input);
  void OnDragInput(UserInput* input);
};

}  // namespace Pavix::Module::Input
