// The render part's entry point. InstallRender (idempotent) adds the
// RenderService, its work at FramePhase::Render, the asset loaders (Texture2D and
// Sprite from .png/.jpg/.jpeg and from placeholder recipes ".sprite.json", a real
// image next to a recipe winning; SpriteAtlas ".atlas.json"; Material ".mat.json";
// a magenta placeholder with a warning once per path for a missing texture or
// sprite) and the component types (Camera, SpriteRenderer, SpriteMask,
// SortingGroup, MeshRenderer, LineRenderer, TrailRenderer).
#pragma once

namespace engine {

class Engine;
class TypeRegistry;

void InstallRender(Engine& engine);
// The component types alone (InstallRender calls it).
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
