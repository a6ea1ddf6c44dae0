/*
 * Turns delivery codes and states into fixed text, as PackDownload::Fail needs for its log line.
 * Both functions return string literals, so the result is never null, needs no freeing and can be
 * joined to a std::string.
 */
#include "engine/packs/pack_error.h"

namespace engine {

const char* PackErrorName(PackError code) {
  // Has no default label: a number cast to PackError without a name here, such as 5 or 6, leaves
  // the switch and reaches the empty string below.
  switch (code) {
    case PackError::NoError: return "NoError";
    case PackError::AppUnavailable: return "AppUnavailable";
    case PackError::BundleUnavailable: return "BundleUnavailable";
    case PackError::NetworkError: return "NetworkError";
    case PackError::AccessDenied: return "AccessDenied";
    case PackError::InsufficientStorage: return "InsufficientStorage";
    case PackError::AssetBundleLoadingError: return "AssetBundleLoadingError";
    case PackError::Canceled: return "Canceled";
    case PackError::InternalError: return "InternalError";
    case PackError::PlayStoreNotFound: return "PlayStoreNotFound";
    case PackError::NetworkUnrestricted: return "NetworkUnrestricted";
    case PackError::AppNotOwned: return "AppNotOwned";
    case PackError::ConfirmationNotRequired: return "ConfirmationNotRequired";
    case PackError::UnrecognizedInstallation: return "UnrecognizedInstallation";
  }
  return "";
}

const char* PackDeliveryStatusName(PackDeliveryStatus status) {
  switch (status) {
    case PackDeliveryStatus::Pending: return "Pending";
    case PackDeliveryStatus::Downloading: return "Downloading";
    case PackDeliveryStatus::WaitingForWifi: return "WaitingForWifi";
    case PackDeliveryStatus::Completed: return "Completed";
    case PackDeliveryStatus::Failed: return "Failed";
  }
  return "";
}

}  // namespace engine
