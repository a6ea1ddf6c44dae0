// Registers the server client's component types (ServerManager, WebTextureCache)
// with an engine's type registry, so scene data and SendMessage can reach them.
#pragma once

namespace engine {
class Engine;
}

namespace Pavix::Module::Server {

void RegisterServerTypes(engine::Engine& engine);

}  // namespace Pavix::Module::Server
