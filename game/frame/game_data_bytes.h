// The byte pair of GameData: a JSON record written as the bytes of its JSON text
// and read back from them. Reading never throws: malformed or cut bytes give a
// failure whose reason the JSON reader has logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_record.h"
#include "game/frame/game_data.h"

namespace Tavoli::Quilvara::Scripts::Common {

template <engine::data::Record T>
std::vector<uint8_t> GameData::ObjectToByteArraySerialize(const T& obj) {
  const std::string text = engine::data::ToJson(obj);
  return std::vector<uint8_t>(text.begin(), text.end());
}

template <engine::data::Record T>
engine::data::Result<T> GameData::Deserialize(const std::vector<uint8_t>& byteData) {
  const std::string_view text(reinterpret_cast<const char*>(byteData.data()), byteData.size());
  return engine::data::FromJson<T>(text);
}

}  // namespace Tavoli::Quilvara::Scripts::Common
