/*
 * Turns JSON text into a value in two passes: a cheap scan for nesting depth, then the nlohmann
 * parser, whose exceptions become an empty result and a message. The helpers below describe or
 * convert values already parsed.
 */
#include "engine/core/json_parse.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Deepest nesting of arrays and objects, counted outside strings. Unbalanced text is
// left for the parser to report.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so that \" does not end the string and brackets after it
      // stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}') --depth;
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error) {
  if (NestingDepth(text) > kMaxJsonDepth) {
    if (error) *error = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string DescribeJson(const nlohmann::json& value) {
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + " members";
  if (value.is_array()) return "an array of " + std::to_string(value.size()) + " elements";
  // The replace handler matters: by default dump throws on a string with invalid UTF-8.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // A text of 61 bytes becomes its first 57 plus three dots, 60 in all.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

std::optional<float> JsonToFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  double d = value.get<double>();
  // Checked before the cast, since converting an out-of-range double such as 1e39 to float is
  // undefined.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

}  // namespace engine
