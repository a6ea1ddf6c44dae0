/*
 * Stores shader properties by interned name. Shader::PropertyToID turns a name into a small
 * process-wide number under a lock, and a MaterialPropertyBlock keeps a flat list of entries
 * searched by that number and the kind of value. Material wraps one block together with a shader
 * name and tags. The name table is locked, but blocks and materials are not.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace Shader {

namespace {
// The two containers mirror each other: the name with id n is names[n - 1]. Entries are not
// removed, and `mu` guards both.
struct Names {
  std::mutex mu;
  std::unordered_map<std::string, int> ids;
  std::deque<std::string> names;  // stable references
};
// Built on first use, so static initializers in other source files can intern names too.
Names& Table() {
  static Names n;
  return n;
}
}  // namespace

int PropertyToID(std::string_view name) {
  Names& t = Table();
  std::lock_guard lock(t.mu);
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  // Ids start at 1, so the 0 of a fresh Entry never matches an interned name.
  int id = static_cast<int>(t.names.size()) + 1;
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

// The reference stays valid after the lock is released, because appending to a deque does not move
// its elements. An unknown id gives the empty string.
const std::string& PropertyName(int id) {
  static const std::string empty;
  Names& t = Table();
  std::lock_guard lock(t.mu);
  return id >= 1 && id <= static_cast<int>(t.names.size()) ? t.names[id - 1] : empty;
}

}  // namespace Shader

// Id and kind together are the key, so one name can hold a float and a colour side by side. Use
// the reference at once: a later call may grow the vector and move the entries.
MaterialPropertyBlock::Entry& MaterialPropertyBlock::Slot(int id, Kind kind) {
  for (auto& e : entries_)
    if (e.id == id && e.kind == kind) return e;
  entries_.push_back({});
  entries_.back().id = id;
  entries_.back().kind = kind;
  return entries_.back();
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id, Kind kind) const {
  for (auto& e : entries_)
    if (e.id == id && e.kind == kind) return &e;
  return nullptr;
}

void MaterialPropertyBlock::SetFloat(int id, float v) { Slot(id, Kind::Float).v = {v, 0, 0, 0}; }
void MaterialPropertyBlock::SetColor(int id, Color c) { Slot(id, Kind::Color).v = {c.r, c.g, c.b, c.a}; }
void MaterialPropertyBlock::SetVector(int id, Vector4 v) { Slot(id, Kind::Vector).v = v; }
void MaterialPropertyBlock::SetTexture(int id, std::shared_ptr<Texture> t) { Slot(id, Kind::Texture).texture = std::move(t); }
void MaterialPropertyBlock::SetMatrix(int id, const Matrix4x4& m) { Slot(id, Kind::Matrix).m = m; }

float MaterialPropertyBlock::GetFloat(int id) const {
  const Entry* e = Find(id, Kind::Float);
  return e ? e->v.x : 0.0f;
}
Color MaterialPropertyBlock::GetColor(int id) const {
  const Entry* e = Find(id, Kind::Color);
  return e ? Color{e->v.x, e->v.y, e->v.z, e->v.w} : Color::Clear();
}
Vector4 MaterialPropertyBlock::GetVector(int id) const {
  const Entry* e = Find(id, Kind::Vector);
  return e ? e->v : Vector4{};
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const {
  const Entry* e = Find(id, Kind::Texture);
  return e ? e->texture : nullptr;
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(int id) const {
  const Entry* e = Find(id, Kind::Matrix);
  return e ? e->m : Matrix4x4::Identity();
}
bool MaterialPropertyBlock::Has(int id, Kind kind) const { return Find(id, kind) != nullptr; }

void MaterialPropertyBlock::Merge(const MaterialPropertyBlock& other) {
  // Entries that only this block has are kept.
  for (const Entry& e : other.entries_) Slot(e.id, e.kind) = e;
}

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) { name_ = shader_; }

// The Asset base starts fresh and only the name is carried over. Textures are shared with the
// original, not duplicated.
Material::Material(const Material& other) : Asset(), shader_(other.shader_), tags_(other.tags_), props_(other.props_) {
  name_ = other.name_;
}

// The unnamed flag has no effect: only this material's own tags are searched.
std::string Material::GetTag(std::string_view tag, bool, std::string_view defaultValue) const {
  auto it = tags_.find(tag);
  return it == tags_.end() ? std::string(defaultValue) : it->second;
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) { tags_[std::string(tag)] = std::string(value); }

bool Material::HasProperty(std::string_view name) const {
  // Even a query interns the name, so asking about an unknown property adds it to the table.
  int id = Shader::PropertyToID(name);
  using K = MaterialPropertyBlock::Kind;
  for (K k : {K::Float, K::Color, K::Vector, K::Texture, K::Matrix})
    if (props_.Has(id, k)) return true;
  return false;
}

Color Material::color() const { return props_.HasColor("_Color") ? props_.GetColor("_Color") : Color::White(); }

// Replaces rather than merges: properties and tags that only this material had are gone. Its name
// and shader name stay.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  props_ = other.props_;
  tags_ = other.tags_;
}

}  // namespace engine
