/*
 * Keeps each sprite in a map under the name it had when added and hands out renamed clones of the
 * stored ones.
 */
#include "engine/render/sprite_atlas.h"

#include "engine/core/log.h"

namespace engine {

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
  if (!sprite) return;
  std::string key = sprite->name();
  // A later sprite with the same name replaces the earlier one.
  sprites_[key] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    std::string n(name);
    LogWarningOnce("RENDER:atlas:" + name_ + ":" + n, "RENDER: atlas \"" + name_ + "\" has no sprite \"" + n + "\"");
    return nullptr;
  }
  return it->second->Clone(it->first + "(Clone)");
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
  std::vector<std::shared_ptr<Sprite>> out;
  out.reserve(sprites_.size());
  for (auto& [n, s] : sprites_) out.push_back(s->Clone(n + "(Clone)"));
  return out;
}

bool SpriteAtlas::CanBindTo(const Sprite* sprite) const {
  if (!sprite) return false;
  // Clones are separate objects with changed names, so a match is made on texture and rect instead
  // of pointer or name.
  for (auto& [n, s] : sprites_)
    if (s->texture() == sprite->texture() && s->rect() == sprite->rect()) return true;
  return false;
}

}  // namespace engine
