// Constants: the viewer's categories of effect templates and the info texts of
// the Mini and Full effects (rich text: a red title, then sections of the
// particle settings that shape each effect), in the order of their templates.
#pragma once

#include <string>
#include <vector>

#include "engine/core/type_registry.h"

class Constants {
 public:
  enum class EPrefabsParticle { Mini = 0, Full = 1, Water = 2, ETC = 3 };

  static const std::vector<std::string> MINI_INFO;
  static const std::vector<std::string> FULL_IFNO;
};

QV_ENUM_NAMES(Constants::EPrefabsParticle, {"Mini", Constants::EPrefabsParticle::Mini},
              {"Full", Constants::EPrefabsParticle::Full}, {"Water", Constants::EPrefabsParticle::Water},
              {"ETC", Constants::EPrefabsParticle::ETC});
