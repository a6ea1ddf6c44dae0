/*
 * Maps scene prices to hearts; a second pass changes nothing, as 9 gives 6 and 6 stays 6.
 */
#include "game/frame/sticker_bar/sticker_price.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

int StickerPrice(int scenePrice) {
  switch (scenePrice) {
    case 5: return 2;
    case 7: return 4;
    case 9: return 6;
    default: return scenePrice;
  }
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
