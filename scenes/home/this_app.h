// The cross-promotion never promotes the app it runs in: entries whose package
// name is this app's identifier (engine::Application::identifier(), the setting
// "app.package_name") are left out of every list it shows.
#pragma once

#include <string>
#include <vector>

#include "engine/device/application.h"

namespace MoreApp {

inline bool IsThisApp(const std::string& packageName) { return packageName == engine::Application::identifier(); }

// The entries of `list` that are not this app, in their order. T has `package_name`.
template <class T>
std::vector<T> WithoutThisApp(const std::vector<T>& list) {
  const std::string self = engine::Application::identifier();
  std::vector<T> out;
  for (const T& entry : list)
    if (entry.package_name != self) out.push_back(entry);
  return out;
}

}  // namespace MoreApp
