// UIParticleController: the viewer's play controls and the effect they show.
//
// MakeParticle replaces the shown effect with a copy of a template (at the world
// origin, named as the template), enables the play button and the loop toggle,
// shows the loop flag of its first particle system on the toggle and stops its
// systems. Play: an effect named with "follow" drops its FollowEffect, one named
// with "tail" restarts its TailEffect, any other first stops its playing
// systems; then all its systems play. The toggle sets every system's loop flag
// and plays. Until an effect is made, and for an effect without a particle
// system, the controls stay disabled (the latter logged).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

class UIParticleController : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> btnPlay;
  engine::Ref<engine::ui::Toggle> toggleLooping;

  void Awake() override;
  void MakeParticle(engine::GameObject* prefab);
  void PlayParticle();
  void OnToggleLooping(bool on);
  engine::GameObject* particleObject() const { return _particleObj.Get(); }

 private:
  void SetControls(bool enabled);
  engine::Ref<engine::GameObject> _particleObj;
};
