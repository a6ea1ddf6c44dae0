// PlaceholderHome: the stand-in of the home scene "3.Home" until the start-up
// and home scenes exist: its play button loads the intro directly, with no
// transition and no ad, as the home scene does.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace Tavoli::Quilvara::Scripts::Common {

class PlaceholderHome : public engine::Component {
 public:
  // Loads `sceneName` at the end of this frame.
  void LoadScene(const std::string& sceneName);
};

}  // namespace Tavoli::Quilvara::Scripts::Common
