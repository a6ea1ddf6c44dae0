/*
 * Loads effect templates from lists of resource paths, keeps each path list beside its templates,
 * and hands out copies of the template lists by category.
 */
#include "module/particles/particle_prefabs.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"

using namespace engine;

std::vector<Ref<GameObject>> ParticlePrefabs::GetParticlePrefabs(Constants::EPrefabsParticle type) const {
  switch (type) {
    case Constants::EPrefabsParticle::Mini: return objMiniParticles;
    case Constants::EPrefabsParticle::Full: return objFullParticles;
    case Constants::EPrefabsParticle::Water: return objWaterParticles;
    case Constants::EPrefabsParticle::ETC: return objEtcParticles;
  }
  return {};
}

std::vector<Ref<GameObject>>& ParticlePrefabs::List(int list) {
  switch (list) {
    case 0: return objMiniParticles;
    case 1: return objFullParticles;
    case 2: return objWaterParticles;
    default: return objEtcParticles;
  }
}

void ParticlePrefabs::Load(int list, std::vector<std::string> paths) {
  std::vector<Ref<GameObject>>& out = List(list);
  out.clear();
  for (const std::string& p : paths) {
    GameObject* tpl = Resources::LoadTemplate(p);
    if (tpl) out.emplace_back(tpl);
    else LogWarning("PARTICLES: no effect template \"" + p + "\"");
  }
  // Kept whole, failed paths included, so positions can differ: of paths {a, bad, c} the templates
  // are {a, c}, and c moves from 2 to 1. `list` must be 0 to 3, the bounds of paths_.
  paths_[list] = std::move(paths);
}
