/*
 * Holds the untemplated half of the XML readers: it checks the document and its root before
 * handing out entries, and reports a repeated key.
 */
#include "module/localize/xml_manager.h"

namespace Pavix::Module::Localize {

std::vector<engine::data::XmlElement> XmlManager::Entries(const engine::TextAsset& asset, bool& whole) {
  // Set first so that both early returns report failure. The readers pass this flag on as their
  // result, so an empty "data" root still counts as a success with no entries.
  whole = false;
  engine::data::XmlDocument doc = engine::data::XmlDocument::Parse(asset.text());
  if (!doc.ok()) return {};  // the data part has logged where the text breaks
  engine::data::XmlElement root = doc.Root();
  if (root.Name() != "data") {
    engine::LogError("LOCALIZE: the XML asset \"" + asset.name() + "\" has the root <" + root.Name() +
                     ">, not <data>; nothing read");
    return {};
  }
  whole = true;
  return root.Children();
}

bool XmlManager::RepeatedKey(const engine::TextAsset& asset, const std::string& key) {
  engine::LogError("LOCALIZE: the XML asset \"" + asset.name() + "\" repeats the key \"" + key +
                   "\"; reading stopped there");
  // The constant result lets ReadDic log and fail in one return statement.
  return false;
}

}  // namespace Pavix::Module::Localize
