// libFuzzer target: XML text into the element tree, reading every element's names,
// text and attributes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::data::XmlDocument doc = engine::data::XmlDocument::Parse(text);
  if (doc.ok() && !doc.Root()) __builtin_trap();  // a parsed document always has its root
  std::vector<engine::data::XmlElement> stack{doc.Root()};
  while (!stack.empty()) {
    engine::data::XmlElement e = stack.back();
    stack.pop_back();
    (void)e.Name();
    (void)e.LocalName();
    (void)e.Text();
    for (const auto& a : e.Attributes()) (void)e.Attribute(a.name);
    for (const auto& c : e.Children()) stack.push_back(c);
  }
  return 0;
}
