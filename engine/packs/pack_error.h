// Codes and states of the asset-pack delivery service (PackDelivery).
#pragma once

namespace engine {

// The delivery service's error codes. 5 and 6 are unused by the service and have
// no name; a chosen failure code (setting "packs.fail_code") may still be any of 1..15.
enum class PackError : int {
  NoError = 0,
  AppUnavailable = 1,
  BundleUnavailable = 2,
  NetworkError = 3,
  AccessDenied = 4,
  InsufficientStorage = 7,
  AssetBundleLoadingError = 8,
  Canceled = 9,
  InternalError = 10,
  PlayStoreNotFound = 11,
  NetworkUnrestricted = 12,
  AppNotOwned = 13,
  ConfirmationNotRequired = 14,
  UnrecognizedInstallation = 15,
};
// "NetworkError" and so on; "" for a code without a name.
const char* PackErrorName(PackError code);

enum class PackDeliveryStatus { Pending, Downloading, WaitingForWifi, Completed, Failed };
const char* PackDeliveryStatusName(PackDeliveryStatus status);

// The answer to the cellular-data confirmation.
enum class CellularDataAnswer { None, Accepted, Declined, Other };

}  // namespace engine
