// LocalizeSetupSprite: when created, shows the language pack's picture `imgName`
// on its object's sprite renderer and UI image (whichever it has). A picture the
// pack lacks leaves them without a sprite. Reaches LocalizeResourceManager, so the
// pack should be open before the object is created.
#pragma once

#include <string>

#include "engine/core/core.h"

namespace Pavix::Module::Localize {

class LocalizeSetupSprite : public engine::Component {
 public:
  std::string imgName;

  void Awake() override;
};

}  // namespace Pavix::Module::Localize
