#include "engine/data/json_text.h"

#include <charconv>
#include <cmath>

namespace engine::data {

namespace {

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
  std::string error;
  std::optional<nlohmann::json> doc = ParseJsonText(text, &error);
  if (!doc) return Result<nlohmann::json>::Failure(std::move(error));
  return std::move(*doc);
}

void AppendJsonString(std::string& out, std::string_view s) {
  // The library's serializer escapes exactly what JSON needs and replaces bad UTF-8.
  out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string FormatFloat(float value) { return Format(value); }
std::string FormatDouble(double value) { return Format(value); }

}  // namespace engine::data
