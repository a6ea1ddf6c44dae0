/*
 * Each button handler goes through Show, which hides the whole list before it activates one entry.
 * The handlers' numbers are positions in objParticles, so the order of that list must match them.
 */
#include "module/particles/particle_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

using namespace engine;

void ParticleController::Start() { Reset(); }

void ParticleController::Reset() {
  // Empty references are skipped, so a gap in the list does not stop the rest from being hidden.
  for (const Ref<GameObject>& p : objParticles)
    if (GameObject* go = p.Get()) go->SetActive(false);
}

void ParticleController::Show(int index) {
  Reset();
  // index must not be negative. One past the end, such as 5 with five entries, gives null: a
  // warning is logged and everything stays hidden.
  GameObject* go = index < static_cast<int>(objParticles.size()) ? objParticles[index].Get() : nullptr;
  if (!go) {
    LogWarning("PARTICLES: ParticleController on \"" + name() + "\" has no effect " + std::to_string(index));
    return;
  }
  go->SetActive(true);
}

void ParticleController::StartSplash() { Show(0); }
void ParticleController::StartTwinkle() { Show(1); }
void ParticleController::StartSpin() { Show(2); }
void ParticleController::StartBurst() { Show(3); }
void ParticleController::StartTouch() { Show(4); }
void ParticleController::StartSteam() { Show(5); }
void ParticleController::StartFlyUp() { Show(6); }
void ParticleController::StartFlyDown() { Show(7); }
void ParticleController::StartTrail() { Show(8); }
void ParticleController::StartFollow() { Show(9); }
void ParticleController::StartPattern() { Show(10); }
