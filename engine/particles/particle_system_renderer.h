// ParticleSystemRenderer: draws the particles of the ParticleSystem on its own
// object, each as a square of its current size (per axis times the system's
// size scale) facing the camera, turned by its rotation and tinted by its current
// colour, in the order the particles were emitted (newest on top). The picture is
// `sprite` (the whole sprite stretched over the square), else the material's
// "_MainTex", else a plain square. Sorting layer, order and mask interaction come
// from Renderer. Draws in FramePhase::Render; nothing without a particle system.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;

  void AppendDraws(const RenderView& view, DrawList& out) override;
};

}  // namespace engine
