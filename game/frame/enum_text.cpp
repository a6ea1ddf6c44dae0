/*
 * Copies a key pattern character by character, putting arguments in place of numbered braces.
 */
#include "game/frame/enum_text.h"

#include <vector>

namespace Tavoli::Quilvara::Scripts::Common {

std::string FormatKey(std::string_view pattern, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const size_t close = pattern.find('}', i + 1);
      // One or two characters may stand between the braces: the distance is 2 for "{0}" and 3 for
      // "{12}".
      if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') digits = false;
          else index = index * 10 + static_cast<size_t>(pattern[k] - '0');
        }
        // An index without an argument falls through, and the brace is copied as text.
        if (digits && index < values.size()) {
          out += values[index];
          // The loop's own increment then steps past the closing brace.
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace Tavoli::Quilvara::Scripts::Common
