/*
 * Looks up the particle system at start, then rewrites its start colour from its playback time;
 * without a system it does nothing.
 */
#include "module/particles/change_color.h"

#include "engine/core/game_object.h"

using namespace engine;

void ChangeColor::Start() {
  particleSystem = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
  if (ParticleSystem* ps = particleSystem.Get()) ps->main.startColor = MinMaxGradient(StartColor);
}

void ChangeColor::Update() {
  ParticleSystem* ps = particleSystem.Get();
  if (!ps) return;
  float d = ps->main.duration * midpoint;
  // Also keeps the division below from dividing by zero.
  if (d <= 0.0f) {
    ps->main.startColor = MinMaxGradient(ChangedColor);
    return;
  }
  // With duration 2 and midpoint 0.5, d is 1, so a time of 0.5 gives an even mix.
  if (ps->time() <= d) ps->main.startColor = MinMaxGradient(Color::Lerp(StartColor, ChangedColor, Mathf::Clamp01(ps->time() / d)));
}
