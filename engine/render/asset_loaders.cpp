#include "engine/render/asset_loaders.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/type_registry.h"
#include "engine/render/image_codec.h"
#include "engine/render/material.h"
#include "engine/render/placeholder_recipe.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kImageEndings{".png", ".jpg", ".jpeg", ".sprite.json"};

bool EndsWith(const std::string& s, const std::string& e) { return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0; }

std::string BaseName(const std::string& resourcePath) { return fs::path(resourcePath).filename().string(); }

bool ReadJson(const std::string& file, nlohmann::json& out) {
  std::ifstream f(file);
  if (!f) { LogError("RENDER: cannot open " + file); return false; }
  out = nlohmann::json::parse(f, nullptr, false);
  if (out.is_discarded()) { LogError("RENDER: " + file + " is not valid JSON"); return false; }
  return true;
}

std::shared_ptr<Texture2D> LoadImageTexture(const std::string& file, const std::string& name) {
  DecodedImage img;
  std::string error;
  if (!DecodeImageFile(file, img, error)) {
    LogError("RENDER: cannot load image " + file + ": " + error);
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(img.width, img.height, img.channelsInFile == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32);
  tex->CopyFromStraightRgba(img.rgba.data(), img.width, img.height, true);
  tex->Apply();
  tex->SetName(name);
  return tex;
}

std::shared_ptr<Sprite> LoadImageSprite(const std::string& file, const std::string& name) {
  auto tex = LoadImageTexture(file, name);
  if (!tex) return nullptr;
  Vector2 pivot{0.5f, 0.5f};
  float ppu = 100.0f;
  Vector4 border;
  // Optional placement beside the image: "<name>.sprite.meta.json".
  std::string meta = file.substr(0, file.find_last_of('.')) + ".sprite.meta.json";
  std::error_code ec;
  if (fs::is_regular_file(meta, ec)) {
    nlohmann::json j;
    if (ReadJson(meta, j)) {
      SpriteRecipe r = ParseSpriteRecipe(j, meta);
      pivot = r.pivot;
      ppu = r.pixelsPerUnit;
      border = r.border;
    }
  }
  auto s = Sprite::Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, pivot, ppu,
                          0, SpriteMeshType::Tight, border);
  if (s) s->SetName(name);
  return s;
}

std::shared_ptr<Asset> LoadTextureFile(const std::string& file, const std::string& path) {
  std::string name = BaseName(path);
  if (EndsWith(file, ".sprite.json")) {
    nlohmann::json j;
    if (!ReadJson(file, j)) return nullptr;
    auto tex = DrawSpriteRecipe(ParseSpriteRecipe(j, file));
    tex->SetName(name);
    return tex;
  }
  return LoadImageTexture(file, name);
}

std::shared_ptr<Asset> LoadSpriteFile(const std::string& file, const std::string& path) {
  std::string name = BaseName(path);
  if (EndsWith(file, ".sprite.json")) {
    nlohmann::json j;
    if (!ReadJson(file, j)) return nullptr;
    return MakeRecipeSprite(ParseSpriteRecipe(j, file), name);
  }
  return LoadImageSprite(file, name);
}

std::shared_ptr<Asset> LoadAtlasFile(ResourceStore& store, const std::string& file, const std::string& path) {
  nlohmann::json j;
  if (!ReadJson(file, j)) return nullptr;
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->SetName(BaseName(path));
  if (auto it = j.find("folder"); it != j.end() && it->is_string())
    for (auto& a : store.LoadAll(typeid(Sprite), it->get<std::string>())) atlas->Add(std::static_pointer_cast<Sprite>(a));
  if (auto it = j.find("sprites"); it != j.end() && it->is_array())
    for (auto& p : *it) {
      if (!p.is_string()) continue;
      if (auto s = store.Load<Sprite>(p.get<std::string>())) atlas->Add(s);
    }
  return atlas;
}

template <class F>
void ForEach(const nlohmann::json& j, const char* key, F f) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return;
  for (auto& [k, v] : it->items()) f(k, v);
}

std::shared_ptr<Asset> LoadMaterialFile(ResourceStore& store, const std::string& file, const std::string& path) {
  nlohmann::json j;
  if (!ReadJson(file, j)) return nullptr;
  auto m = std::make_shared<Material>(j.value("shader", std::string("Sprites/Default")));
  m->SetName(BaseName(path));
  ForEach(j, "tags", [&](const std::string& k, const nlohmann::json& v) { if (v.is_string()) m->SetOverrideTag(k, v.get<std::string>()); });
  ForEach(j, "floats", [&](const std::string& k, const nlohmann::json& v) { if (v.is_number()) m->SetFloat(k, v.get<float>()); });
  ForEach(j, "colors", [&](const std::string& k, const nlohmann::json& v) {
    Color c = Color::White();
    if (v.is_array()) c = {JsonFloat(v, 0, 1), JsonFloat(v, 1, 1), JsonFloat(v, 2, 1), JsonFloat(v, 3, 1)};
    else if (v.is_string()) ParseHtmlColor(v.get<std::string>(), c);
    m->SetColor(k, c);
  });
  ForEach(j, "vectors", [&](const std::string& k, const nlohmann::json& v) {
    if (v.is_array()) m->SetVector(k, {JsonFloat(v, 0, 0), JsonFloat(v, 1, 0), JsonFloat(v, 2, 0), JsonFloat(v, 3, 0)});
  });
  ForEach(j, "textures", [&](const std::string& k, const nlohmann::json& v) {
    if (v.is_string()) m->SetTexture(k, store.Load<Texture2D>(v.get<std::string>()));
  });
  return m;
}

}  // namespace

std::shared_ptr<Texture2D> MakeMissingTexture() {
  auto t = std::make_shared<Texture2D>(64, 64);
  std::vector<Color> px(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) px[y * 64 + x] = ((x / 16 + y / 16) % 2 == 0) ? Color{1, 0, 1, 1} : Color{0.25f, 0, 0.25f, 1};
  t->SetPixels(px);
  t->Apply();
  t->SetName("missing");
  return t;
}

std::shared_ptr<Sprite> MakeMissingSprite(const std::string& name) {
  auto s = Sprite::Create(MakeMissingTexture(), {0, 0, 64, 64}, {0.5f, 0.5f}, 100.0f);
  s->SetName(name);
  return s;
}

void RegisterRenderLoaders(ResourceStore& store) {
  store.RegisterLoader<Texture2D>(kImageEndings, LoadTextureFile, [](const std::string& path) -> std::shared_ptr<Asset> {
    LogWarningOnce("RENDER:missing-texture:" + path, "RENDER: missing texture \"" + path + "\"; drawing a magenta placeholder");
    auto t = MakeMissingTexture();
    t->SetName(BaseName(path));
    return t;
  });
  store.RegisterLoader<Sprite>(kImageEndings, LoadSpriteFile, [](const std::string& path) -> std::shared_ptr<Asset> {
    LogWarningOnce("RENDER:missing-sprite:" + path, "RENDER: missing sprite \"" + path + "\"; drawing a magenta placeholder");
    return MakeMissingSprite(BaseName(path));
  });
  store.RegisterLoader<SpriteAtlas>({".atlas.json"}, [&store](const std::string& f, const std::string& p) { return LoadAtlasFile(store, f, p); });
  store.RegisterLoader<Material>({".mat.json"}, [&store](const std::string& f, const std::string& p) { return LoadMaterialFile(store, f, p); });
}

}  // namespace engine
