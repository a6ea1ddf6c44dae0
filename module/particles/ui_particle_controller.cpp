/*
 * Holds one live effect and drives it from a play button and a loop toggle. MakeParticle swaps the
 * effect and brings the controls in line with it; PlayParticle looks the components up anew on
 * each call, so it keeps no pointers into an effect that may be replaced. A loop change ends in
 * PlayParticle as well, so both controls share one way of starting.
 */
#include "module/particles/ui_particle_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "module/particles/follow_effect.h"
#include "module/particles/tail_effect.h"

using namespace engine;

void UIParticleController::Awake() {
  if (ui::Button* play = btnPlay.Get()) play->onClick.AddListener([this] { PlayParticle(); }, this);
  if (ui::Toggle* toggle = toggleLooping.Get()) toggle->onValueChanged.AddListener([this](bool on) { OnToggleLooping(on); }, this);
  SetControls(false);
}

void UIParticleController::SetControls(bool enabled) {
  if (ui::Button* play = btnPlay.Get()) play->SetInteractable(enabled);
  if (ui::Toggle* toggle = toggleLooping.Get()) toggle->SetInteractable(enabled);
}

void UIParticleController::MakeParticle(GameObject* prefab) {
  if (!prefab) return;
  if (GameObject* old = _particleObj.Get()) Destroy(old);
  GameObject* effect = Instantiate(prefab, Vector3{}, Quaternion::Identity());
  // PlayParticle chooses its branch by this name, so the copy must carry the template's own.
  effect->SetName(prefab->name());
  _particleObj = Ref<GameObject>(effect);
  std::vector<ParticleSystem*> systems = effect->GetComponentsInChildren<ParticleSystem>();
  SetControls(true);
  ui::Toggle* toggle = toggleLooping.Get();
  if (systems.empty()) {
    LogWarning("PARTICLES: effect \"" + effect->name() + "\" has no particle system; the loop toggle stays off");
    if (toggle) {
      toggle->SetIsOnWithoutNotify(false);
      toggle->SetInteractable(false);
    }
    return;
  }
  // Set without notifying: the listener would write this flag to every system and start playing at
  // once.
  if (toggle) toggle->SetIsOnWithoutNotify(systems.front()->main.loop);
  for (ParticleSystem* s : systems) s->Stop(false);
}

void UIParticleController::PlayParticle() {
  GameObject* effect = _particleObj.Get();
  if (!effect) return;
  const std::string& name = effect->name();
  std::vector<ParticleSystem*> systems = effect->GetComponentsInChildren<ParticleSystem>();
  // The search is case-sensitive and "follow" is tested first, so a name holding both words takes
  // this branch.
  if (name.find("follow") != std::string::npos) {
    if (auto* follow = effect->GetComponentInChildren<FollowEffect>()) follow->PlayEffect();
  } else if (name.find("tail") != std::string::npos) {
    if (auto* tail = effect->GetComponentInChildren<TailEffect>()) tail->PlayEffect();
  } else {
    for (ParticleSystem* s : systems)
      if (s->isPlaying()) s->Stop(false);
  }
  // Runs after every branch, so a follow or tail effect is repositioned before its systems play.
  for (ParticleSystem* s : systems) s->Play(false);
}

void UIParticleController::OnToggleLooping(bool on) {
  GameObject* effect = _particleObj.Get();
  if (!effect) return;
  // The flags are written before the restart, so the new run already uses them.
  for (ParticleSystem* s : effect->GetComponentsInChildren<ParticleSystem>()) s->main.loop = on;
  PlayParticle();
}
