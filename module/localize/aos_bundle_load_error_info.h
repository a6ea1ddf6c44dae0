// AosBundleLoadErrorInfo: the error report of a retrieval through the delivery
// service, holding the service's error code. Its text is the header filled with
// the code's name and the service's published message for it; codes without a
// message (no error, 5, 6, 14, 15) give an empty text.
#pragma once

#include <string>

#include "module/localize/bundle_request_error.h"

namespace Pavix::Module::Localize {

class AosBundleLoadErrorInfo : public bundleRequestError {
 public:
  explicit AosBundleLoadErrorInfo(engine::PackError code) : bundleRequestError(code) {}

  std::string GetErrorStringOrEmpty() const override;
};

}  // namespace Pavix::Module::Localize
