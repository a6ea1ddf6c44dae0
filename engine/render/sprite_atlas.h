// SpriteAtlas: sprites by name, as game code fetches them ("atlas.GetSprite(x)").
//
// GetSprite hands out a copy of the packed sprite named after it plus "(Clone)",
// as a 2D engine does (code that compares names cuts the suffix). Loaded by
// Resources::Load<SpriteAtlas>(path) from "<path>.atlas.json":
//   {"folder": "Atlas/Hair"}                    every sprite directly in that resource folder
//   {"sprites": ["Hair/hair_01", "Hair/hair_02"]}  named sprites by resource path
// (both may be given; a sprite's name is its file name without extension). Sprites
// are loaded when the atlas is, so a missing one is reported at load. Main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteAtlas : public Asset {
 public:
  void Add(std::shared_ptr<Sprite> sprite);
  // A copy named name + "(Clone)"; null (and a warning once per atlas and name) when missing.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  // Copies of every sprite, sorted by name.
  std::vector<std::shared_ptr<Sprite>> GetSprites() const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  bool CanBindTo(const Sprite* sprite) const;

 private:
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
