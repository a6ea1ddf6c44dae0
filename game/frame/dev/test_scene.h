// TestScene: an empty scene component for trying things out; its hooks do nothing.
#pragma once

#include "engine/core/component.h"

class TestScene : public engine::Component {
 public:
  void Start() override;
  void Update() override;
};
