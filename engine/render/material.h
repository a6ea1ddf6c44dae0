// Materials and material property blocks: named shader properties a renderer
// draws with.
//
// There are no shaders: the rasterizer has a fixed set of effects, chosen by the
// properties present on the renderer's material and property block (the block's
// values win):
//   fill colour  "_FillColor" (colour), "_FillPhase" (float): rgb blends towards
//                the fill colour by the phase, alpha kept (skeleton flashes).
//   alpha mask   "_Enabled" = 1, "_AlphaTex" (texture), "_AlphaTex_ST" (tiling x, y,
//                offset z, w), "_WorldToMask" (matrix): the sprite's alpha is
//                multiplied by the mask texture's alpha at uv = mask-space xy + 0.5,
//                tiled and offset; outside the mask texture's 0..1 range it reads the
//                edge (or repeats, per the texture's wrap mode).
//   focus mask   "_MaskPosition" (vector, x and y as fractions of the target),
//                "_Scale" (float), "_MaskTex" (texture): the image is drawn with a
//                hole shaped by the mask texture's alpha, centred at the position,
//                "_Scale" target heights across (0: no hole); no texture: no hole.
//   main texture "_MainTex" overrides what a mesh renderer samples; "_Color" tints.
// Tags (GetTag/SetOverrideTag) carry the "ToMasked" marker the alpha masking reads.
//
// Loaded by Resources::Load<Material>(path) from "<path>.mat.json":
//   {"shader": "Sprites/Default", "tags": {"ToMasked": "true"},
//    "floats": {"_Scale": 2.5}, "colors": {"_Color": [1, 1, 1, 1]},
//    "vectors": {"_MaskPosition": [0.5, 0.5, 0, 0]}, "textures": {"_MaskTex": "Masks/circle"}}
// Property names are interned process-wide (Shader::PropertyToID). Main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

namespace Shader {
// The same id for the same name for the life of the process; safe from any thread.
int PropertyToID(std::string_view name);
const std::string& PropertyName(int id);
}  // namespace Shader

class MaterialPropertyBlock {
 public:
  enum class Kind : uint8_t { Float, Color, Vector, Texture, Matrix };

  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v);
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, Color c);
  void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, Vector4 v);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { SetTexture(Shader::PropertyToID(name), std::move(t)); }
  void SetTexture(int id, std::shared_ptr<Texture> t);
  void SetMatrix(std::string_view name, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(name), m); }
  void SetMatrix(int id, const Matrix4x4& m);

  // Missing (or of another kind): 0, clear, zero, null, identity.
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  std::shared_ptr<Texture> GetTexture(int id) const;
  Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
  Matrix4x4 GetMatrix(int id) const;

  bool Has(int id, Kind kind) const;
  bool Has(std::string_view name, Kind kind) const { return Has(Shader::PropertyToID(name), kind); }
  bool HasFloat(std::string_view name) const { return Has(name, Kind::Float); }
  bool HasColor(std::string_view name) const { return Has(name, Kind::Color); }
  bool HasVector(std::string_view name) const { return Has(name, Kind::Vector); }
  bool HasTexture(std::string_view name) const { return Has(name, Kind::Texture); }
  bool HasMatrix(std::string_view name) const { return Has(name, Kind::Matrix); }
  bool isEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  // Copies every entry of `other` over this block's (same name and kind replaced).
  void Merge(const MaterialPropertyBlock& other);

 private:
  struct Entry {
    int id = 0;
    Kind kind = Kind::Float;
    Vector4 v;                  // float in x, colour as r g b a
    Matrix4x4 m;
    std::shared_ptr<Texture> texture;
  };
  Entry& Slot(int id, Kind kind);
  const Entry* Find(int id, Kind kind) const;
  std::vector<Entry> entries_;
};

class Material : public Asset {
 public:
  explicit Material(std::string shaderName = "Sprites/Default");
  Material(const Material& other);  // a copy with the same shader, tags and properties
  Material& operator=(const Material&) = delete;

  const std::string& shaderName() const { return shader_; }
  void SetShaderName(std::string s) { shader_ = std::move(s); }

  // The tag's value, or `defaultValue` when the material has none.
  std::string GetTag(std::string_view tag, bool searchFallbacks, std::string_view defaultValue = {}) const;
  void SetOverrideTag(std::string_view tag, std::string_view value);

  void SetFloat(std::string_view name, float v) { props_.SetFloat(name, v); }
  void SetInt(std::string_view name, int v) { props_.SetInt(name, v); }
  void SetColor(std::string_view name, Color c) { props_.SetColor(name, c); }
  void SetVector(std::string_view name, Vector4 v) { props_.SetVector(name, v); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { props_.SetTexture(name, std::move(t)); }
  void SetMatrix(std::string_view name, const Matrix4x4& m) { props_.SetMatrix(name, m); }
  float GetFloat(std::string_view name) const { return props_.GetFloat(name); }
  Color GetColor(std::string_view name) const { return props_.GetColor(name); }
  Vector4 GetVector(std::string_view name) const { return props_.GetVector(name); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const { return props_.GetTexture(name); }
  Matrix4x4 GetMatrix(std::string_view name) const { return props_.GetMatrix(name); }
  bool HasProperty(std::string_view name) const;

  // "_Color" (white when unset) and "_MainTex".
  Color color() const;
  void SetColor(Color c) { props_.SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return props_.GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { props_.SetTexture("_MainTex", std::move(t)); }

  void CopyPropertiesFromMaterial(const Material& other);
  const MaterialPropertyBlock& properties() const { return props_; }
  MaterialPropertyBlock& properties() { return props_; }

 private:
  std::string shader_;
  std::map<std::string, std::string, std::less<>> tags_;
  MaterialPropertyBlock props_;
};

}  // namespace engine
