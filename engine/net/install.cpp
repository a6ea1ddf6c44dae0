#include "engine/net/install.h"

#include "engine/core/engine.h"
#include "engine/net/http_client.h"

namespace engine {

void InstallNet(Engine& engine) {
  if (engine.TryGet<HttpClient>()) return;
  HttpClient& client = engine.AddService<HttpClient>();
  engine.AddSystem(FramePhase::Poll, "net", [&client](float) { client.Poll(); });
}

}  // namespace engine
