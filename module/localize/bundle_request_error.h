// bundleRequestError: the error report a language-pack load hands to its caller.
//
// The base report knows no delivery code: its text is the header filled with an
// empty name and "unknown". AosBundleLoadErrorInfo (aos_bundle_load_error_info.h)
// carries the delivery service's code and its published wording. Reports are
// immutable values, handed out as shared pointers and never null; safe to keep
// and to read from any callback.
#pragma once

#include <memory>
#include <string>

#include "engine/packs/pack_error.h"

namespace Pavix::Module::Localize {

class bundleRequestError {
 public:
  bundleRequestError() = default;
  explicit bundleRequestError(engine::PackError code) : aosErrorInfo(code) {}
  explicit bundleRequestError(std::string iosError) : iosErrorInfo(std::move(iosError)) {}
  virtual ~bundleRequestError() = default;

  // The text a failed start-up shows; the base: "Failed to Load Bundle () : unknown".
  virtual std::string GetErrorStringOrEmpty() const;
  // For callers that hold no report.
  static std::string GetDefaultError() { return "Failed to Load Bundle"; }

 protected:
  // errorHeader with {0} and {1} replaced.
  std::string FormatHeader(const std::string& name, const std::string& message) const;

  const std::string errorHeader = "Failed to Load Bundle ({0}) : {1}";
  engine::PackError aosErrorInfo = engine::PackError::NoError;
  std::string iosErrorInfo;
};

}  // namespace Pavix::Module::Localize
