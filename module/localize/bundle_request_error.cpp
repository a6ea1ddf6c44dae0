#include "module/localize/bundle_request_error.h"

namespace Pavix::Module::Localize {

std::string bundleRequestError::GetErrorStringOrEmpty() const { return FormatHeader("", "unknown"); }

std::string bundleRequestError::FormatHeader(const std::string& name, const std::string& message) const {
  // One pass, so a name that itself holds "{1}" is not filled in again.
  std::string out;
  for (size_t i = 0; i < errorHeader.size(); ++i) {
    if (errorHeader.compare(i, 3, "{0}") == 0) {
      out += name;
      i += 2;
    } else if (errorHeader.compare(i, 3, "{1}") == 0) {
      out += message;
      i += 2;
    } else {
      out += errorHeader[i];
    }
  }
  return out;
}

}  // namespace Pavix::Module::Localize
