// libFuzzer target: image bytes into the PNG and JPEG decoders, and the same bytes as
// a sprite recipe, a material and an atlas file through their loaders.
#include "engine/core/engine.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/data/fuzz_input.h"
#include "engine/render/image_codec.h"
#include "engine/render/install.h"
#include "engine/render/material.h"
#include "engine/render/placeholder_recipe.h"
#include "engine/render/sprite_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* e = [] {
    auto* engine = new engine::Engine();
    engine::InstallRender(*engine);
    return engine;
  }();
  engine::LogCapture quiet;
  engine::DecodedImage image;
  std::string error;
  if (engine::DecodeImage(data, size, image, error) &&
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    __builtin_trap();
  std::string_view text = engine::fuzz::Text(data, size);
  if (auto doc = engine::ParseJsonText(text)) {
    engine::SpriteRecipe r = engine::ParseSpriteRecipe(*doc, "fuzz");
    if (r.width < 1 || r.height < 1 || r.width > 4096 || r.height > 4096) __builtin_trap();
  }
  auto& store = e->resources();
  (void)store.LoadFromFile(typeid(engine::Material), engine::fuzz::WriteFile("m.mat.json", text), "m");
  (void)store.LoadFromFile(typeid(engine::SpriteAtlas), engine::fuzz::WriteFile("a.atlas.json", text), "a");
  return 0;
}
