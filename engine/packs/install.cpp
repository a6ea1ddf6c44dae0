/*
 * Adds pack delivery to an engine once: the network is installed first because the delivery keeps
 * a reference to its HTTP client.
 */
#include "engine/packs/install.h"

#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "engine/net/install.h"
#include "engine/packs/pack_delivery.h"

namespace engine {

void InstallPacks(Engine& engine) {
  if (engine.TryGet<PackDelivery>()) return;
  InstallNet(engine);
  PackDelivery& delivery = engine.AddService<PackDelivery>(engine, engine.Get<HttpClient>());
  engine.AddSystem(FramePhase::Poll, "packs", [&delivery](float dt) { delivery.Poll(dt); });
}

}  // namespace engine
