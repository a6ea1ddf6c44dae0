// The album book's types: GalleryScene, BookManager, PageController.
#pragma once

#include "engine/core/type_registry.h"

namespace Game::Quilvara::Scripts::Gallery {

void RegisterAlbumTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Gallery
