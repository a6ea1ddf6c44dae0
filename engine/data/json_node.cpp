/*
 * Parses text once into a shared, constant document and hands out nodes that each pair a share of
 * it with a pointer to one value inside. Lookups pass the share on to the child, and a failed
 * lookup returns an empty node, so chains of lookups need no checks between steps. The reads test
 * the type before touching the value.
 */
#include "engine/data/json_node.h"

#include "engine/core/log.h"
#include "engine/data/json_text.h"

namespace engine::data {

JsonNode JsonNode::Parse(std::string_view text) {
  Result<nlohmann::json> doc = ParseJson(text);
  if (!doc) {
    LogError("DATA: malformed JSON: " + doc.error());
    JsonNode invalid;
    invalid.error_ = doc.error();
    return invalid;
  }
  auto shared = std::make_shared<const nlohmann::json>(std::move(doc).value());
  // Taken before the move: within one call the arguments have no fixed order, and shared could
  // already be empty.
  const nlohmann::json* root = shared.get();
  return JsonNode(std::move(shared), root);
}

bool JsonNode::Has(std::string_view key) const { return IsObject() && node_->contains(key); }

JsonNode JsonNode::operator[](std::string_view key) const {
  if (!IsObject()) return {};
  auto it = node_->find(key);
  if (it == node_->end()) return {};
  return JsonNode(doc_, &*it);
}

JsonNode JsonNode::operator[](size_t index) const {
  // The bound is tested here because the library's const index operator does not check it.
  if (!IsArray() || index >= node_->size()) return {};
  return JsonNode(doc_, &(*node_)[index]);
}

size_t JsonNode::Size() const { return IsObject() || IsArray() ? node_->size() : 0; }

std::vector<JsonNode> JsonNode::Elements() const {
  std::vector<JsonNode> out;
  if (!IsArray()) return out;
  out.reserve(node_->size());
  for (const auto& e : *node_) out.push_back(JsonNode(doc_, &e));
  return out;
}

std::string JsonNode::Text() const {
  if (!node_ || node_->is_null()) return {};
  if (node_->is_string()) return node_->get_ref<const std::string&>();
  if (node_->is_number_float()) return FormatDouble(node_->get<double>());
  // With the replace handler, invalid UTF-8 is written as a replacement character; the default
  // handler would throw.
  return node_->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int64_t JsonNode::AsInt(int64_t def) const {
  if (!node_ || !node_->is_number_integer()) return def;
  // is_number_integer is also true for unsigned values. One above INT64_MAX would wrap to a
  // negative number, so it gives def instead.
  if (node_->is_number_unsigned() && node_->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return def;
  return node_->get<int64_t>();
}

double JsonNode::AsDouble(double def) const { return IsNumber() ? node_->get<double>() : def; }

bool JsonNode::AsBool(bool def) const { return IsBool() ? node_->get<bool>() : def; }

}  // namespace engine::data
