// Registers the tool base, the sticker base, the sticker item's fields and the
// carousel (bar, rows, finger guide) with a type registry. Called from the
// frame's registration, after the widgets (the finger guide adds one).
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

void RegisterStickerBarTypes(engine::TypeRegistry& types);

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
