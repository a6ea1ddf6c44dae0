// StickerBarCover: a cover sprite that helps lay out a panel in the scene and
// is not drawn in play: at start it switches off the sprite renderer on its
// own object. Main thread.
#pragma once

#include "engine/core/component.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

class StickerBarCover : public engine::Component {
 public:
  void Start() override;
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
