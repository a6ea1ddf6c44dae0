// How the phone reaches the network, as a 2D engine reports it: not at all,
// through the carrier's data network, or through a local (Wi-Fi or cable)
// network. The desktop stand-in reads it from the setting "device.reachability"
// (Application::internetReachability), so tests switch it while running.
#pragma once

#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork".
const char* NetworkReachabilityName(NetworkReachability reachability);
// The reachability of a name; false for a name that is none of them.
bool NetworkReachabilityFromName(std::string_view name, NetworkReachability& out);

}  // namespace engine
