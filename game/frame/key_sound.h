// Sounds of the frame's widgets by sheet key, through the sound manager's facade.
// An empty key does nothing.
#pragma once

#include <string>

namespace Tavoli::Quilvara::Scripts::Common {

void PlayKeySound(const std::string& key);
void StopKeySound(const std::string& key);

}  // namespace Tavoli::Quilvara::Scripts::Common
