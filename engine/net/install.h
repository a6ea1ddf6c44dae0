// The network part: HttpClient as an engine service, polled in FramePhase::Poll.
#pragma once

namespace engine {

class Engine;

// Adds the HttpClient service and its per-frame poll; a second call does nothing.
void InstallNet(Engine& engine);

}  // namespace engine
