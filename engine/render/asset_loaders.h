// The render part's asset loaders (registered by InstallRender): Texture2D and
// Sprite from images and placeholder recipes, SpriteAtlas, Material, and the
// magenta placeholders for missing textures and sprites.
#pragma once

#include <memory>
#include <string>

namespace engine {

class ResourceStore;
class Sprite;
class Texture2D;

void RegisterRenderLoaders(ResourceStore& store);
// A 64 x 64 magenta-and-dark checker, visibly a placeholder.
std::shared_ptr<Texture2D> MakeMissingTexture();
std::shared_ptr<Sprite> MakeMissingSprite(const std::string& name);

}  // namespace engine
