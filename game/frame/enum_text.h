// Helpers of the game frame for stored keys and resource names: the member text
// of an enumeration (its QV_ENUM_NAMES table) and the "{0}", "{1}", ... patterns
// the keys are written in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/type_registry.h"

namespace Tavoli::Quilvara::Scripts::Common {

// The member text of `value`; its number when the table has no such member.
template <class E>
std::string EnumText(E value) {
  if (std::string_view name = engine::data::EnumToName(value); !name.empty()) return std::string(name);
  return std::to_string(static_cast<long long>(value));
}

// `pattern` with every "{i}" replaced by args[i]; other text is kept as it is.
std::string FormatKey(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace Tavoli::Quilvara::Scripts::Common
