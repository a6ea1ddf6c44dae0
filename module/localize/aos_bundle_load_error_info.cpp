/*
 * Builds the text of a delivery error by scanning a constant table for the stored code and passing
 * the matching row's name and message to FormatHeader. The table is the only place that decides
 * which codes have a text, so supporting another code means adding a row.
 */
#include "module/localize/aos_bundle_load_error_info.h"

namespace Pavix::Module::Localize {
namespace {

// The strings are literals, so a row owns nothing and can be copied freely.
struct CodeText {
  engine::PackError code;
  const char* name;
  const char* message;
};

// The delivery service's wording, code by code.
const CodeText kCodeTexts[] = {
    {engine::PackError::AppUnavailable, "AppUnavailable", "The requesting app is unavailable."},
    {engine::PackError::BundleUnavailable, "BundleUnavailable", "The requested asset pack is unavailable."},
    {engine::PackError::NetworkError, "NetworkError", "Network error. Unable to obtain asset pack details."},
    {engine::PackError::AccessDenied, "AccessDenied",
     "Download not permitted under current device circumstances, for example the app is running in the background."},
    {engine::PackError::InsufficientStorage, "InsufficientStorage",
     "Asset pack installation failed due to insufficient storage."},
    {engine::PackError::AssetBundleLoadingError, "AssetBundleLoadingError", "AssetBundle failed to load."},
    {engine::PackError::Canceled, "Canceled",
     "The download was cancelled, likely by the user cancelling the download notification."},
    {engine::PackError::InternalError, "InternalError", "Unknown error retrieving asset pack."},
    {engine::PackError::PlayStoreNotFound, "PlayStoreNotFound",
     "The Play Store app is either not installed or not the official version."},
    {engine::PackError::NetworkUnrestricted, "NetworkUnrestricted", "no asset packs are waiting for Wi-Fi."},
    {engine::PackError::AppNotOwned, "AppNotOwned",
     "The app isn't owned by any user on this device. An app is \"owned\" if it has been acquired from the Play Store."},
};

}  // namespace

// NetworkError, for example, stops at the third row and formats "NetworkError" with its message.
std::string AosBundleLoadErrorInfo::GetErrorStringOrEmpty() const {
  for (const CodeText& t : kCodeTexts)
    if (t.code == aosErrorInfo) return FormatHeader(t.name, t.message);
  // NoError has no row and ends here, so the report that accompanies a successful retrieval reads
  // as empty.
  return "";
}

}  // namespace Pavix::Module::Localize
