// ParticlePrefabs: the viewer's effect templates, one list a category. Scene
// data names them by resource path ("Particles/Mini/mini_fly_down"); a path that
// names no template is logged and left out.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "module/particles/constants.h"

class ParticlePrefabs : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objMiniParticles;
  std::vector<engine::Ref<engine::GameObject>> objFullParticles;
  std::vector<engine::Ref<engine::GameObject>> objWaterParticles;
  std::vector<engine::Ref<engine::GameObject>> objEtcParticles;

  // The templates of a category; empty for any other value.
  std::vector<engine::Ref<engine::GameObject>> GetParticlePrefabs(Constants::EPrefabsParticle type) const;

  // Template paths, as scene data gives them (one accessor pair a list).
  std::vector<std::string> MiniPaths() const { return paths_[0]; }
  void SetMiniPaths(std::vector<std::string> p) { Load(0, std::move(p)); }
  std::vector<std::string> FullPaths() const { return paths_[1]; }
  void SetFullPaths(std::vector<std::string> p) { Load(1, std::move(p)); }
  std::vector<std::string> WaterPaths() const { return paths_[2]; }
  void SetWaterPaths(std::vector<std::string> p) { Load(2, std::move(p)); }
  std::vector<std::string> EtcPaths() const { return paths_[3]; }
  void SetEtcPaths(std::vector<std::string> p) { Load(3, std::move(p)); }

 private:
  void Load(int list, std::vector<std::string> paths);
  std::vector<engine::Ref<engine::GameObject>>& List(int list);
  std::vector<std::string> paths_[4];
};
