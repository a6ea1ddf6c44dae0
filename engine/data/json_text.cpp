#include "engine/data/json_text.h"

#include <charconv>
#include <cmath>

namespace engine::data {

namespace {

// Deepest nesting of arrays and objects, counted outside strings. Unbalanced text is
// left for the parser to report.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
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

template <class F> std::string Format(F value) {
  if (!std::isfinite(value)) return "null";
  char buf[64];
  // Whole numbers in fixed notation with ".0" while that stays short; beyond it the
  // shortest form (which may carry an exponent) is clearer.
  if (std::trunc(value) == value && std::fabs(value) < F(1e15)) {
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr) + ".0";
  }
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace

Result<nlohmann::json> ParseJson(std::string_view text) {
  if (NestingDepth(text) > kMaxJsonDepth)
    return Result<nlohmann::json>::Failure("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    return Result<nlohmann::json>::Failure(e.what());
  }
}

void AppendJsonString(std::string& out, std::string_view s) {
  // The library's serializer escapes exactly what JSON needs and replaces bad UTF-8.
  out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string FormatFloat(float value) { return Format(value); }
std::string FormatDouble(double value) { return Format(value); }

}  // namespace engine::data
