// AdsBuild: a build marker for the ad set-up; its creation hook does nothing.
#pragma once

#include "engine/core/component.h"

class AdsBuild : public engine::Component {
 public:
  void Awake() override;
};
