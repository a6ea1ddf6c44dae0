// JSON at the level of text: parsing with a clear error instead of an exception,
// strings escaped for output, and numbers as the engine writes them (a whole
// float keeps one decimal place, "60.0"; any other float is the shortest text that
// reads back to the same value, "0.5", "0.1"). Pure functions, safe from any thread.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/data/result.h"

namespace engine::data {

// Documents nested deeper than this are refused as malformed (engine/core/json_parse.h).
using engine::kMaxJsonDepth;
using engine::DescribeJson;
using engine::JsonToFloat;

// Parses one JSON document. Malformed text, trailing garbage, invalid UTF-8 or too
// deep a nesting give a failure whose text says where; nothing is logged here, the
// caller logs with its own context.
Result<nlohmann::json> ParseJson(std::string_view text);

// Appends `s` as a JSON string: quotes, backslashes and control characters escaped,
// UTF-8 kept as it stands, invalid UTF-8 replaced by U+FFFD.
void AppendJsonString(std::string& out, std::string_view s);

// Shortest round-trip text of a float or double; whole values below 1e15 end in
// ".0". Non-finite values have no JSON form: the result is "null".
std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace engine::data
