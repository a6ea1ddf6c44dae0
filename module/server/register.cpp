/*
 * Fills the given engine's type registry; the name strings are the lookup keys, so scene data must
 * spell them alike.
 */
#include "module/server/register.h"

#include "engine/core/engine.h"
#include "module/server/server_manager.h"
#include "module/server/web_texture_cache.h"

namespace Pavix::Module::Server {

void RegisterServerTypes(engine::Engine& engine) {
  engine.types().Add<ServerManager>("ServerManager");
  engine.types().Add<WebTextureCache>("WebTextureCache");
}

}  // namespace Pavix::Module::Server
