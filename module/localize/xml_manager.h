// XmlManager: readers of XML text assets whose root element is "data", one entry
// per child element of the root, in document order.
//
//   ReadXmlToDicString  key = the child's local name, value = its text content
//   ReadXmlToDic<T>     key = the child's qualified name, value = a new T filled by
//                       IXmlReadableData::Initialize with the child's attributes
//   ReadXmlToList<T>    the Ts in document order
// The two dictionary readers log the asset's whole text first. The output is
// replaced by a fresh container before the first entry goes in, so what was read
// before a fault stays with the caller. Keys are unique: a repeated key ends the
// reading there with an error line naming it, and the reader returns false (as it
// does for malformed text or another root element). Nothing throws. Pure apart
// from the log; safe from any thread.
#pragma once

#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/data/xml_document.h"
#include "module/localize/i_xml_readable_data.h"

namespace Pavix::Module::Localize {

class XmlManager {
 public:
  XmlManager() = delete;

  static bool ReadXmlToDicString(const engine::TextAsset& asset, std::unordered_map<std::string, std::string>& dic) {
    return ReadDic(asset, dic, true, [](const engine::data::XmlElement& e) { return e.Text(); });
  }

  template <class T>
  static bool ReadXmlToDic(const engine::TextAsset& asset, std::unordered_map<std::string, T>& dic) {
    static_assert(std::is_base_of_v<IXmlReadableData, T>, "XmlManager reads IXmlReadableData items");
    return ReadDic(asset, dic, false, [](const engine::data::XmlElement& e) {
      T item{};
      item.Initialize(e.Attributes());
      return item;
    });
  }

  template <class T>
  static bool ReadXmlToList(const engine::TextAsset& asset, std::vector<T>& list) {
    static_assert(std::is_base_of_v<IXmlReadableData, T>, "XmlManager reads IXmlReadableData items");
    list = {};
    bool whole = false;
    for (const engine::data::XmlElement& e : Entries(asset, whole)) {
      list.emplace_back();
      list.back().Initialize(e.Attributes());
    }
    return whole;
  }

 private:
  // The children of the root "data"; `whole` false (and a log line) when the text
  // is malformed or its root is another element.
  static std::vector<engine::data::XmlElement> Entries(const engine::TextAsset& asset, bool& whole);
  static bool RepeatedKey(const engine::TextAsset& asset, const std::string& key);

  template <class V, class Make>
  static bool ReadDic(const engine::TextAsset& asset, std::unordered_map<std::string, V>& dic, bool localNames,
                      Make make) {
    dic = {};
    engine::Log(asset.text());
    bool whole = false;
    for (const engine::data::XmlElement& e : Entries(asset, whole)) {
      std::string key = localNames ? e.LocalName() : e.Name();
      if (!dic.emplace(key, make(e)).second) return RepeatedKey(asset, key);
    }
    return whole;
  }
};

}  // namespace Pavix::Module::Localize
