// The hearts a sticker costs: scene prices 5, 7 and 9 are 2, 4 and 6 hearts;
// every other price stays as the scene sets it. The rows apply it when they
// are set up and the panel at its start.
#pragma once

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

int StickerPrice(int scenePrice);

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
