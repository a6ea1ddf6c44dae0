// Registers the party's scene and stage types.
#pragma once

#include "engine/core/type_registry.h"

namespace Game::Quilvara::Scripts::Party {

void RegisterPartyTypes(engine::TypeRegistry& types);

}  // namespace Game::Quilvara::Scripts::Party
