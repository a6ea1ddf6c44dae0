/*
 * Maps each reachability value to its text and back through one shared table, so both directions
 * agree.
 */
#include "engine/device/network_reachability.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// The array size is written out: a new enumerator needs its own row and a larger count, or its
// value reads as "NotReachable".
constexpr std::array<std::pair<NetworkReachability, const char*>, 3> kNames{{
    {NetworkReachability::NotReachable, "NotReachable"},
    {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
    {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
}};
}  // namespace

const char* NetworkReachabilityName(NetworkReachability reachability) {
  for (const auto& [value, name] : kNames)
    if (value == reachability) return name;
  return "NotReachable";
}

// Matching is exact, case included, and `out` keeps its old value on failure.
bool NetworkReachabilityFromName(std::string_view name, NetworkReachability& out) {
  for (const auto& [value, text] : kNames) {
    if (name == text) {
      out = value;
      return true;
    }
  }
  return false;
}

}  // namespace engine
