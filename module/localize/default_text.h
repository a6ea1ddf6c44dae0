// DefaultText: the built-in fallback texts, a data asset in the resources
// ("default_localize_text.json"), readable before any language pack is open:
//
//   {"localDataList": [{"key": "English",
//                       "dataList": [{"key": "confirm", "value": "OK"}, ...]}, ...]}
//
// LocalData.key is a device language as the device names it ("Korean",
// "ChineseSimplified"). The asset is read by the loader RegisterLocalizeTypes adds
// and cached by the resources like any asset; it is immutable once loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/data/json_record.h"

namespace Pavix::Module::Localize {

struct StringData {
  std::string key;
  std::string value;
};
QV_RECORD(StringData, key, value)

struct LocalData {
  std::string key;
  std::vector<StringData> dataList;
};
QV_RECORD(LocalData, key, dataList)

class DefaultText : public engine::Asset {
 public:
  std::vector<LocalData> localDataList;

  // The first entry of the device language, else the first English one; null
  // when there is neither.
  const LocalData* GetLocalData() const;

  // Reads the asset's JSON; null with a log line when it is malformed.
  static std::shared_ptr<DefaultText> FromJson(const std::string& text, const std::string& name);
};

}  // namespace Pavix::Module::Localize
