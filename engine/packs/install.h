// The packs part: asset packs (AssetPack) and the delivery-service stand-in
// (PackDelivery) as an engine service, polled in FramePhase::Poll after the network.
#pragma once

namespace engine {

class Engine;

// Installs the network part if needed, then PackDelivery and its poll; a second
// call does nothing.
void InstallPacks(Engine& engine);

}  // namespace engine
