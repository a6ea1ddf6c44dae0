// IXmlReadableData: an item that XmlManager's generic readers build from one XML
// element, filled from the element's attributes (in document order).
#pragma once

#include <vector>

#include "engine/data/xml_document.h"

namespace Pavix::Module::Localize {

class IXmlReadableData {
 public:
  virtual ~IXmlReadableData() = default;
  virtual void Initialize(const std::vector<engine::data::XmlAttribute>& attributes) = 0;
};

}  // namespace Pavix::Module::Localize
