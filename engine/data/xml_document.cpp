/*
 * Text is parsed once into a pugixml tree, and a tree is handed out only if it parsed and has a
 * single top-level element. Root() starts the path down; each element pairs a raw node pointer
 * with a share of the tree, which keeps that pointer valid. Names, text and attributes are copied
 * into new strings on each call.
 */
#include "engine/data/xml_document.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/log.h"

namespace engine::data {

namespace {

// Where a second top-level element starts, or 0 when there is none.
size_t SecondRootOffset(const pugi::xml_document& doc) {
  // An unknown offset comes back from pugixml as -1; raising it to at least 1 keeps 0 free to mean
  // that there is no second root.
  int roots = 0;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element && ++roots == 2) return std::max<ptrdiff_t>(n.offset_debug(), 1);
  return 0;
}

}  // namespace

XmlDocument XmlDocument::Parse(std::string_view text) {
  auto doc = std::make_shared<pugi::xml_document>();
  // load_buffer copies the bytes, so `text` need not outlive this call. parse_default drops text
  // that is only whitespace, so indentation between elements never reaches Text().
  pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  XmlDocument out;
  if (!r) {
    out.error_ = "malformed XML at offset " + std::to_string(r.offset) + ": " + r.description();
  } else if (size_t second = SecondRootOffset(*doc)) {
    // The parser takes a fragment with several top-level elements; a document has one.
    out.error_ = "malformed XML at offset " + std::to_string(second) + ": more than one root element";
  }
  // On either failure doc_ stays null, which is what makes ok() false and Root() empty.
  if (!out.error_.empty()) {
    LogError("DATA: " + out.error_);
    return out;
  }
  out.doc_ = std::move(doc);
  return out;
}

XmlElement XmlDocument::Root() const {
  if (!doc_) return {};
  pugi::xml_node root = doc_->document_element();
  return root ? XmlElement(doc_, root.internal_object()) : XmlElement();
}

std::string XmlElement::Name() const { return node_ ? pugi::xml_node(node_).name() : std::string(); }

std::string XmlElement::LocalName() const {
  std::string name = Name();
  size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

std::string XmlElement::Text() const {
  std::string out;
  if (!node_) return out;
  // Depth-first without recursion, so a deeply nested document cannot exhaust the stack.
  pugi::xml_node top(node_);
  // For "a<i>b</i>c" the walk visits "a", i, "b", climbs back to i, then takes "c".
  pugi::xml_node n = top.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != top && !n.next_sibling()) n = n.parent();
    // The climb has to stop at the starting element; going on from there would collect the text of
    // its siblings.
    if (!n || n == top) break;
    n = n.next_sibling();
  }
  return out;
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) out.push_back(XmlElement(doc_, c.internal_object()));
  return out;
}

std::vector<XmlAttribute> XmlElement::Attributes() const {
  std::vector<XmlAttribute> out;
  if (!node_) return out;
  for (pugi::xml_attribute a = pugi::xml_node(node_).first_attribute(); a; a = a.next_attribute())
    out.push_back({a.name(), a.value()});
  return out;
}

// The first match wins. An attribute present but empty gives "", not `def`.
std::string XmlElement::Attribute(std::string_view name, std::string_view def) const {
  if (node_)
    for (pugi::xml_attribute a = pugi::xml_node(node_).first_attribute(); a; a = a.next_attribute())
      if (name == a.name()) return a.value();
  return std::string(def);
}

}  // namespace engine::data
