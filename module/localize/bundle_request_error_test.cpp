/*
 * Pins the exact texts that error reports give to a failed language-pack load. The base report is
 * checked first: its text stays the same whatever it was built from. The derived report is then
 * built for the codes 0 to 15 and compared with a table, read through a base pointer as a load's
 * caller would.
 */
#include "module/localize/bundle_request_error.h"

#include <gtest/gtest.h>

#include "module/localize/aos_bundle_load_error_info.h"

namespace Pavix::Module::Localize {
namespace {

using engine::PackError;

TEST(Localize_Errors, BaseReportAndDefaultText) {
  EXPECT_EQ(bundleRequestError().GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
  // The code and the string given to the base do not change its text.
  EXPECT_EQ(bundleRequestError(PackError::NetworkError).GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
  EXPECT_EQ(bundleRequestError(std::string("ios")).GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
  EXPECT_EQ(bundleRequestError::GetDefaultError(), "Failed to Load Bundle");
}

TEST(Localize_Errors, DeliveryCodesGiveTheirNameAndMessage) {
  // An empty text marks a code that has nothing to show: 0, 5, 6, 14 and 15 give no header either,
  // so a caller can test the text for emptiness.
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {0, ""},
      {1, "Failed to Load Bundle (AppUnavailable) : The requesting app is unavailable."},
      {2, "Failed to Load Bundle (BundleUnavailable) : The requested asset pack is unavailable."},
      {3, "Failed to Load Bundle (NetworkError) : Network error. Unable to obtain asset pack details."},
      {4, "Failed to Load Bundle (AccessDenied) : Download not permitted under current device circumstances, for "
          "example the app is running in the background."},
      {5, ""},
      {6, ""},
      {7, "Failed to Load Bundle (InsufficientStorage) : Asset pack installation failed due to insufficient storage."},
      {8, "Failed to Load Bundle (AssetBundleLoadingError) : AssetBundle failed to load."},
      {9, "Failed to Load Bundle (Canceled) : The download was cancelled, likely by the user cancelling the download "
          "notification."},
      {10, "Failed to Load Bundle (InternalError) : Unknown error retrieving asset pack."},
      {11, "Failed to Load Bundle (PlayStoreNotFound) : The Play Store app is either not installed or not the official "
           "version."},
      {12, "Failed to Load Bundle (NetworkUnrestricted) : no asset packs are waiting for Wi-Fi."},
      {13, "Failed to Load Bundle (AppNotOwned) : The app isn't owned by any user on this device. An app is \"owned\" "
           "if it has been acquired from the Play Store."},
      {14, ""},
      {15, ""},
  };
  for (const Case& c : cases) {
    // Held as the base type on purpose: the text then has to come through the virtual call, and a
    // lost override would show up as "unknown".
    std::shared_ptr<bundleRequestError> report = std::make_shared<AosBundleLoadErrorInfo>(static_cast<PackError>(c.code));
    // The code is added to the failure message because the loop has no trace of its own.
    EXPECT_EQ(report->GetErrorStringOrEmpty(), c.text) << "code " << c.code;
  }
}

}  // namespace
}  // namespace Pavix::Module::Localize
