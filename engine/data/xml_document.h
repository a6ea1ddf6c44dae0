// XmlDocument and XmlElement: XML text read into a tree of elements (pugixml
// underneath), for string tables and other XML text assets.
//
//   XmlDocument doc = XmlDocument::Parse(asset.text());   // malformed: !doc.ok(), one log line
//   for (const XmlElement& e : doc.Root().Children()) table[e.LocalName()] = e.Text();
//
// Elements are cheap views that share the document, so they stay valid after the
// XmlDocument is gone. Children and attributes come in document order; comments,
// processing instructions and the DOCTYPE are skipped, and entities other than the
// five predefined ones and character references are not expanded (no outside file
// is ever read). An empty element (from a failed parse or a missing child) answers
// every read with an empty value. Nothing here throws; safe from any thread for
// distinct views.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace engine::data {

struct XmlAttribute {
  std::string name;
  std::string value;
};

class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return node_ != nullptr; }

  std::string Name() const;       // the qualified name, "x:key"
  std::string LocalName() const;  // the name without its prefix, "key"
  // The text content: every text and CDATA section below the element, in order.
  std::string Text() const;
  std::vector<XmlElement> Children() const;  // child elements only
  std::vector<XmlAttribute> Attributes() const;
  // The value of the attribute with this qualified name, or `def`.
  std::string Attribute(std::string_view name, std::string_view def = {}) const;

 private:
  friend class XmlDocument;
  XmlElement(std::shared_ptr<const pugi::xml_document> doc, pugi::xml_node_struct* node)
      : doc_(std::move(doc)), node_(node) {}
  std::shared_ptr<const pugi::xml_document> doc_;
  pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
 public:
  // Parses UTF-8 text. Malformed text logs "DATA: malformed XML at offset N: ..."
  // and gives a document that is not ok() and has an empty root.
  static XmlDocument Parse(std::string_view text);

  bool ok() const { return doc_ != nullptr; }
  const std::string& error() const { return error_; }
  XmlElement Root() const;  // the document element

 private:
  std::shared_ptr<const pugi::xml_document> doc_;
  std::string error_;
};

}  // namespace engine::data
