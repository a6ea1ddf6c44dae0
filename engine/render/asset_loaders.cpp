/*
 * Turns image, recipe, atlas and material files into assets, through loaders that
 * RegisterRenderLoaders hands to the resource store by type and file ending. A file that cannot be
 * read or parsed is logged and gives null, while a bad member inside an atlas or material is
 * skipped with a warning and the rest still loads. Atlases and materials fetch their sprites and
 * textures through the same store, so its caching and placeholders apply to them too. Textures and
 * sprites have a magenta fallback for missing paths; atlases and materials have none.
 */
#include "engine/render/asset_loaders.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/data/json_fields.h"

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

// Images stand before recipes: where both exist under one resource path, the real image is to win
// over the drawn placeholder.
const std::vector<std::string> kImageEndings{".png", ".jpg", ".jpeg", ".sprite.json"};

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the ending.
bool EndsWith(const std::string& s, const std::string& e) { return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0; }

// Takes the whole last part, so "Sprites/both" gives "both" and a dot inside a name is kept.
std::string BaseName(const std::string& resourcePath) { return fs::path(resourcePath).filename().string(); }

// On failure it logs the reason and leaves `out` untouched, so callers only have to return.
bool ReadJson(const std::string& file, nlohmann::json& out) {
  std::ifstream f(file, std::ios::binary);
  if (!f) { LogError("RENDER: cannot open " + file); return false; }
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  data::Result<nlohmann::json> doc = data::ParseJson(text);
  if (!doc) { LogError("RENDER: " + file + " is not valid JSON (" + doc.error() + ")"); return false; }
  out = std::move(*doc);
  return true;
}

// Element i of an array as a finite float; `def` for anything else.
float ArrayFloat(const nlohmann::json& a, size_t i, float def) {
  return a.is_array() && i < a.size() ? JsonToFloat(a[i]).value_or(def) : def;
}

std::shared_ptr<Texture2D> LoadImageTexture(const std::string& file, const std::string& name) {
  DecodedImage img;
  std::string error;
  if (!DecodeImageFile(file, img, error)) {
    LogError("RENDER: cannot load image " + file + ": " + error);
    return nullptr;
  }
  // The pixels arrive as RGBA whatever the file held; the format records whether the file had
  // exactly three channels. Other counts become RGBA32.
  auto tex = std::make_shared<Texture2D>(img.width, img.height, img.channelsInFile == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32);
  tex->CopyFromStraightRgba(img.rgba.data(), img.width, img.height, true);
  tex->Apply();
  tex->SetName(name);
  return tex;
}

std::shared_ptr<Sprite> LoadImageSprite(const std::string& file, const std::string& name) {
  // Decodes its own texture instead of asking the store, so a sprite and a texture loaded from the
  // same path do not share one Texture2D.
  auto tex = LoadImageTexture(file, name);
  if (!tex) return nullptr;
  Vector2 pivot{0.5f, 0.5f};
  // The default scale: an image 200 pixels wide is 2 units wide.
  float ppu = 100.0f;
  Vector4 border;
  // Optional placement beside the image: "<name>.sprite.meta.json".
  std::string meta = file.substr(0, file.find_last_of('.')) + ".sprite.meta.json";
  std::error_code ec;
  // For "both.png" this looks for "both.sprite.meta.json". With the error code overload, a missing
  // file is simply false and nothing is thrown.
  if (fs::is_regular_file(meta, ec)) {
    nlohmann::json j;
    if (ReadJson(meta, j)) {
      // The meta file is read as a recipe, but only these three fields are used; the size comes
      // from the image. All three are replaced together, so a field the meta leaves out takes the
      // recipe parser's default, not the one above. Broken JSON keeps the defaults above.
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

// `file` is the file on disk and decides how to load; `path` is the resource path and gives the
// asset its name.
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

// Sprites come from a whole folder, from a list of paths, or from both, with the folder added
// first.
std::shared_ptr<Asset> LoadAtlasFile(ResourceStore& store, const std::string& file, const std::string& path) {
  nlohmann::json j;
  if (!ReadJson(file, j)) return nullptr;
  if (!j.is_object()) {
    LogError("RENDER: atlas " + file + " is not a JSON object but " + DescribeJson(j));
    return nullptr;
  }
  const data::JsonFields fields(j, "RENDER: atlas " + file);
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->SetName(BaseName(path));
  // LoadAll returns plain Assets; asking for Sprite by type is what makes the static cast below
  // valid.
  if (std::optional<std::string> folder = fields.String("folder"))
    for (auto& a : store.LoadAll(typeid(Sprite), *folder)) atlas->Add(std::static_pointer_cast<Sprite>(a));
  if (const nlohmann::json* sprites = fields.Array("sprites"))
    for (size_t i = 0; i < sprites->size(); ++i) {
      const nlohmann::json& p = (*sprites)[i];
      if (!p.is_string()) {
        // The index names the faulty entry, as in "sprites[2]", and the entries after it still
        // load.
        fields.Skip("sprites[" + std::to_string(i) + "]", "must be a resource path, not " + DescribeJson(p));
        continue;
      }
      if (auto s = store.Load<Sprite>(p.get<std::string>())) atlas->Add(s);
    }
  return atlas;
}

// Calls f(name, value) for each member of the object member `key`; a member `f`
// cannot use is skipped with a warning naming it.
template <class F>
void ForEach(const data::JsonFields& fields, const char* key, F f) {
  const nlohmann::json* members = fields.Object(key);
  if (!members) return;
  for (auto& [k, v] : members->items()) {
    // The callback's answer completes the warning: "floats.x" with text in it reports that it must
    // be a number within float range, then describes what was found.
    if (const char* expected = f(k, v)) fields.Skip(std::string(key) + "." + k, std::string("must be ") + expected + ", not " + DescribeJson(v));
  }
}

std::shared_ptr<Asset> LoadMaterialFile(ResourceStore& store, const std::string& file, const std::string& path) {
  nlohmann::json j;
  if (!ReadJson(file, j)) return nullptr;
  if (!j.is_object()) {
    LogError("RENDER: material " + file + " is not a JSON object but " + DescribeJson(j));
    return nullptr;
  }
  const data::JsonFields fields(j, "RENDER: material " + file);
  // The shader has to be known at construction, so it is read before the property groups; without
  // one the material uses Sprites/Default.
  auto m = std::make_shared<Material>(fields.String("shader", "Sprites/Default"));
  m->SetName(BaseName(path));
  // Each returns null when it took the value, else what it expected.
  ForEach(fields, "tags", [&](const std::string& k, const nlohmann::json& v) -> const char* {
    if (!v.is_string()) return "a string";
    m->SetOverrideTag(k, v.get<std::string>());
    return nullptr;
  });
  ForEach(fields, "floats", [&](const std::string& k, const nlohmann::json& v) -> const char* {
    std::optional<float> f = JsonToFloat(v);
    if (!f) return "a number within float range";
    m->SetFloat(k, *f);
    return nullptr;
  });
  ForEach(fields, "colors", [&](const std::string& k, const nlohmann::json& v) -> const char* {
    Color c = Color::White();
    // Missing or unusable elements count as 1, so [1, 0, 0] is opaque red.
    if (v.is_array()) c = {ArrayFloat(v, 0, 1), ArrayFloat(v, 1, 1), ArrayFloat(v, 2, 1), ArrayFloat(v, 3, 1)};
    else if (!v.is_string() || !ParseHtmlColor(v.get<std::string>(), c)) return "[r, g, b, a] or \"#rrggbb\"";
    m->SetColor(k, c);
    return nullptr;
  });
  ForEach(fields, "vectors", [&](const std::string& k, const nlohmann::json& v) -> const char* {
    if (!v.is_array()) return "[x, y, z, w]";
    // Here missing elements are 0, unlike colours: [2, 1] becomes (2, 1, 0, 0).
    m->SetVector(k, {ArrayFloat(v, 0, 0), ArrayFloat(v, 1, 0), ArrayFloat(v, 2, 0), ArrayFloat(v, 3, 0)});
    return nullptr;
  });
  ForEach(fields, "textures", [&](const std::string& k, const nlohmann::json& v) -> const char* {
    if (!v.is_string()) return "a resource path";
    // Goes through the store, so a path with no file gives the magenta placeholder and the
    // material still loads.
    m->SetTexture(k, store.Load<Texture2D>(v.get<std::string>()));
    return nullptr;
  });
  return m;
}

}  // namespace

std::shared_ptr<Texture2D> MakeMissingTexture() {
  auto t = std::make_shared<Texture2D>(64, 64);
  std::vector<Color> px(64 * 64);
  // Squares of 16 pixels, four to a side: (0, 0) sums to 0 and is magenta, (16, 0) sums to 1 and
  // is dark, (16, 16) sums to 2 and is magenta again.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) px[y * 64 + x] = ((x / 16 + y / 16) % 2 == 0) ? Color{1, 0, 1, 1} : Color{0.25f, 0, 0.25f, 1};
  t->SetPixels(px);
  t->Apply();
  t->SetName("missing");
  return t;
}

std::shared_ptr<Sprite> MakeMissingSprite(const std::string& name) {
  // At 100 pixels per unit the placeholder is 0.64 units wide, whatever size the missing sprite
  // would have had.
  auto s = Sprite::Create(MakeMissingTexture(), {0, 0, 64, 64}, {0.5f, 0.5f}, 100.0f);
  s->SetName(name);
  return s;
}

void RegisterRenderLoaders(ResourceStore& store) {
  store.RegisterLoader<Texture2D>(kImageEndings, LoadTextureFile, [](const std::string& path) -> std::shared_ptr<Asset> {
    // The key holds the path, so each missing path warns once. Textures and sprites use different
    // keys, so one path can warn for both types.
    LogWarningOnce("RENDER:missing-texture:" + path, "RENDER: missing texture \"" + path + "\"; drawing a magenta placeholder");
    auto t = MakeMissingTexture();
    // Replaces the name "missing", so code that looks at the asset's name sees the one it asked
    // for.
    t->SetName(BaseName(path));
    return t;
  });
  store.RegisterLoader<Sprite>(kImageEndings, LoadSpriteFile, [](const std::string& path) -> std::shared_ptr<Asset> {
    LogWarningOnce("RENDER:missing-sprite:" + path, "RENDER: missing sprite \"" + path + "\"; drawing a magenta placeholder");
    return MakeMissingSprite(BaseName(path));
  });
  // Atlas and material loaders need the store for nested loads and capture it by reference, so it
  // must stay alive, at the same address, as long as they can be called.
  store.RegisterLoader<SpriteAtlas>({".atlas.json"}, [&store](const std::string& f, const std::string& p) { return LoadAtlasFile(store, f, p); });
  store.RegisterLoader<Material>({".mat.json"}, [&store](const std::string& f, const std::string& p) { return LoadMaterialFile(store, f, p); });
}

}  // namespace engine
