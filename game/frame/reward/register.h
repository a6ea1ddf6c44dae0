// The heart reward, the companion, its thank-you popup, the game popup and the
// reward demo's director, registered with the game frame's types.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace Tavoli::Quilvara::Scripts::Common {

void RegisterRewardTypes(engine::TypeRegistry& types);

}  // namespace Tavoli::Quilvara::Scripts::Common
