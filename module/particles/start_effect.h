// StartEffect: a sparkle sprite that flies off, shrinks and fades.
//
// At Start: a random direction in the unit square, a random scale between
// `minSize` and `maxSize` (x and y), and a random tint of `colors` (none: the
// sprite keeps its colour). Each frame it moves `moveSpeed` along its direction
// in its own axes, turns 1 degree (so its path curls), shrinks toward 0 by
// clamp01(sizeSpeed x dt) and fades by clamp01(colorSpeed x dt); at an alpha of
// 0.01 or less it destroys its object (about 2.3 s at 60 frames a second).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

class StartEffect : public engine::Component {
 public:
  float moveSpeed = 0.1f;
  float sizeSpeed = 10.0f;
  float colorSpeed = 2.0f;
  std::vector<engine::Color> colors;
  float minSize = 0.3f;
  float maxSize = 0.8f;

  void Start() override;
  void Update() override;

 private:
  engine::Vector2 _direction;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};
