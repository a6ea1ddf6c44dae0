// The one place JSON text is parsed: every document from a file or the network
// goes through ParseJsonText (engine/data's ParseJson wraps it for the readers
// above the core). It refuses nesting deeper than kMaxJsonDepth before the parser
// sees the text, so no walk over a parsed value can run out of stack. Pure and
// safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Documents nested deeper than this are refused as malformed (no real document
// comes near it, and it keeps every recursive walk over a parsed value shallow).
inline constexpr int kMaxJsonDepth = 512;

// One JSON document, or nothing with why in `error` (malformed text, trailing
// garbage, invalid UTF-8, nesting too deep). Logs nothing: callers log with their
// own context.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error = nullptr);

// A short description of a value for a log line: a scalar as JSON (cut to 60
// characters), an object or array by its kind and size. It never walks into a
// value, so it is safe on anything.
std::string DescribeJson(const nlohmann::json& value);

// A number as a finite float; nothing for anything else or beyond float range.
std::optional<float> JsonToFloat(const nlohmann::json& value);

}  // namespace engine
