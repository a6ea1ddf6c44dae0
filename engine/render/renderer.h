// Renderer: the base of everything that draws into a camera's view.
//
// A renderer has a sorting layer and order, a mask interaction (draw only inside
// or only outside the sprite masks that act on it), a shared material and an
// optional property block, and one virtual: AppendDraws, which adds its commands
// for one camera to the draw list. Sprite, line, trail and mesh renderers live
// here; the UI part's canvases, the skeleton part's and the particle part's
// renderers derive from it the same way (a quad per sprite or glyph, or a mesh of
// triangles with per-vertex colours).
//
// The render service finds renderers itself each frame (enabled components of
// active objects in the loaded scenes), so a subclass needs no registration and
// may override any hook. Draw order within a camera, as a 2D engine sorts
// transparent things: sorting group (outermost first), sorting layer value,
// sorting order, then distance along the camera's forward axis (farther first),
// then creation order. The service sets the draw state (mask, effect from the
// material and block, rank) before calling AppendDraws; the renderer appends in
// the order its parts must be drawn. AppendDraws runs in the Render phase on the
// main thread and must not change the scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_view.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
// World renderers are drawn by cameras whose culling mask has their object's layer;
// screen-overlay renderers are drawn once over the frame after every camera,
// ordered by sorting order, in target pixels.
enum class RenderSpace { World, ScreenOverlay };

// Sorting layers come from the setting "render.sorting_layers" (names in drawing
// order, back to front); "Default" always exists and has id 0.
namespace SortingLayer {
int NameToID(std::string_view name);          // unknown: logged once, 0
std::string IDToName(int id);                 // unknown: ""
int GetLayerValueFromID(int id);              // position in drawing order
int GetLayerValueFromName(std::string_view name);
}  // namespace SortingLayer

class Renderer : public Component {
 public:
  int sortingLayerID() const { return sortingLayerId_; }
  void SetSortingLayerID(int id) { sortingLayerId_ = id; }
  std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }
  void SetSortingLayerName(std::string name) { sortingLayerId_ = SortingLayer::NameToID(name); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

  std::shared_ptr<Material> sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); ownsMaterial_ = false; }
  // This renderer's own copy of its material, made on first call (named
  // "<name> (Instance)"); changes to it touch no other renderer.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  // Reads the block into `out` (cleared when none); the block is copied on Set.
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void ClearPropertyBlock() { block_.Clear(); }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // True when a camera drew it in the last frame.
  bool isVisible() const { return visible_; }

  virtual RenderSpace renderSpace() const { return RenderSpace::World; }
  // Where the distance to the camera is measured (the object's position).
  virtual Vector3 sortingPoint() const;
  // Appends this renderer's commands for one camera.
  virtual void AppendDraws(const RenderView& view, DrawList& out) = 0;

  // For the render service.
  void SetVisibleInternal(bool v) { visible_ = v; }

 private:
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  MaterialPropertyBlock block_;
  bool visible_ = false;
};

}  // namespace engine

QV_ENUM_NAMES(engine::SpriteMaskInteraction, {"None", engine::SpriteMaskInteraction::None},
              {"VisibleInsideMask", engine::SpriteMaskInteraction::VisibleInsideMask},
              {"VisibleOutsideMask", engine::SpriteMaskInteraction::VisibleOutsideMask});
