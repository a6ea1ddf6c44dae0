// JsonNode: the generic JSON reader, for replies whose shape is not a record
// ("is it an object with a member "data" whose text says ...").
//
//   JsonNode body = JsonNode::Parse(text);      // malformed: invalid node, one log line
//   if (body.IsObject() && body["data"].Text().find("...") != std::string::npos) ...
//   for (const JsonNode& row : body["datas"].Elements()) row["key"].Text();
//
// A node is a cheap view that shares the parsed document, so children stay valid
// after the parent node is gone. Looking up a missing member or index gives an
// invalid node, on which every read returns its empty or default value; nothing
// here throws. Safe from any thread for distinct nodes; a node never changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::data {

class JsonNode {
 public:
  JsonNode() = default;
  // Parses a document; on malformed text logs "DATA: malformed JSON: ..." and returns
  // an invalid node whose error() says why.
  static JsonNode Parse(std::string_view text);

  bool IsValid() const { return node_ != nullptr; }
  bool IsObject() const { return node_ && node_->is_object(); }
  bool IsArray() const { return node_ && node_->is_array(); }
  bool IsString() const { return node_ && node_->is_string(); }
  bool IsNumber() const { return node_ && node_->is_number(); }
  bool IsBool() const { return node_ && node_->is_boolean(); }
  bool IsNull() const { return node_ && node_->is_null(); }

  bool Has(std::string_view key) const;
  JsonNode operator[](std::string_view key) const;  // member of an object
  JsonNode operator[](size_t index) const;          // element of an array
  // Elements of an array, members of an object, 0 for anything else.
  size_t Size() const;
  // The elements of an array in order (empty for anything else).
  std::vector<JsonNode> Elements() const;

  // A string's own text; a number, true, false as JSON writes them; an object or an
  // array as compact JSON; "" for null and for an invalid node.
  std::string Text() const;
  // Typed reads with a default for an invalid node or a value of another type.
  int64_t AsInt(int64_t def = 0) const;
  double AsDouble(double def = 0.0) const;
  bool AsBool(bool def = false) const;

  // Why Parse failed; empty otherwise.
  const std::string& error() const { return error_; }

 private:
  JsonNode(std::shared_ptr<const nlohmann::json> doc, const nlohmann::json* node)
      : doc_(std::move(doc)), node_(node) {}
  std::shared_ptr<const nlohmann::json> doc_;
  const nlohmann::json* node_ = nullptr;
  std::string error_;
};

}  // namespace engine::data
