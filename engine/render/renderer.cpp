/*
 * Resolves sorting layers through the current render service, with fallbacks when there is none,
 * and gives renderers their private material copies. Layer id 0 is answered here without the
 * service, so "Default" works outside an engine too.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/render_service.h"

namespace engine {

namespace SortingLayer {

int NameToID(std::string_view name) {
  if (name.empty() || name == "Default") return 0;
  RenderService* rs = CurrentRenderService();
  int id = rs ? rs->SortingLayerNameToID(name) : -1;
  if (id < 0) {
    std::string n(name);
    LogWarningOnce("RENDER:layer:" + n, "RENDER: unknown sorting layer \"" + n + "\"; using Default");
    return 0;
  }
  return id;
}

std::string IDToName(int id) {
  if (id == 0) return "Default";
  RenderService* rs = CurrentRenderService();
  return rs ? rs->SortingLayerIDToName(id) : std::string();
}

int GetLayerValueFromID(int id) {
  RenderService* rs = CurrentRenderService();
  return rs ? rs->SortingLayerValue(id) : 0;
}

// An unknown name goes through id 0 and so gets the position of "Default", which need not be 0.
int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

}  // namespace SortingLayer

// Copies once, then returns the same instance until SetSharedMaterial drops ownership; the next
// call then copies the new material. Without a material, the copy starts from a default one.
std::shared_ptr<Material> Renderer::material() {
  if (!ownsMaterial_) {
    auto copy = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    copy->SetName((material_ ? material_->name() : std::string("Default")) + " (Instance)");
    material_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return material_;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

Vector3 Renderer::sortingPoint() const { return transform() ? transform()->position() : Vector3{}; }

}  // namespace engine
