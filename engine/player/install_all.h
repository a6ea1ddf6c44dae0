// Installs every engine part into an engine: services, frame systems, loaders and
// component types. The player and the test harness call it; game layers then
// register their own types.
#pragma once

namespace engine {

class Engine;

void InstallEngineParts(Engine& engine);

}  // namespace engine
