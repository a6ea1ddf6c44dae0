/*
 * Reads the built-in fallback texts from JSON into an asset and picks the entry for the device
 * language. FromJson runs first and fills the list; GetLocalData then searches it on each call, so
 * it follows the current system language.
 */
#include "module/localize/default_text.h"

#include "engine/core/log.h"
#include "engine/device/application.h"

namespace Pavix::Module::Localize {
namespace {

// The list as a record, so the data part reads it with its usual checks.
struct DefaultTextFile {
  std::vector<LocalData> localDataList;
};
QV_RECORD(DefaultTextFile, localDataList)

const LocalData* FirstOf(const std::vector<LocalData>& list, const std::string& language) {
  // The first match wins when a language is listed twice. The pointer leads into the list itself,
  // so it is valid only while the asset lives and its list is unchanged.
  for (const LocalData& d : list)
    if (d.key == language) return &d;
  return nullptr;
}

}  // namespace

const LocalData* DefaultText::GetLocalData() const {
  const std::string language = engine::SystemLanguageName(engine::Application::systemLanguage());
  if (const LocalData* d = FirstOf(localDataList, language)) return d;
  return FirstOf(localDataList, engine::SystemLanguageName(engine::SystemLanguage::English));
}

std::shared_ptr<DefaultText> DefaultText::FromJson(const std::string& text, const std::string& name) {
  engine::data::Result<DefaultTextFile> file = engine::data::FromJson<DefaultTextFile>(text);
  if (!file) {
    engine::LogError("LOCALIZE: the fallback texts \"" + name + "\" do not read: " + file.error());
    return nullptr;
  }
  auto asset = std::make_shared<DefaultText>();
  asset->SetName(name);
  asset->localDataList = std::move(file->localDataList);
  return asset;
}

}  // namespace Pavix::Module::Localize
