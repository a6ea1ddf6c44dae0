// LocalizeSetupText: when created, gives its object's UI text the font swap of
// the device language and the string table's text for `key` (empty when the
// table lacks it). The table should be loaded before the object is created.
#pragma once

#include <string>

#include "engine/core/core.h"

namespace Pavix::Module::Localize {

class LocalizeSetupText : public engine::Component {
 public:
  std::string key;

  void Awake() override;
};

}  // namespace Pavix::Module::Localize
