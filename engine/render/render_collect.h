// Collecting and sorting what a camera draws (internal to the render service).
//
// One walk over the loaded scenes' active objects gathers the enabled renderers
// (and sprite masks) the view culls in, with the chain of sorting groups above
// each; sorting compares the chains level by level: sorting layer value, order,
// distance along the camera's forward axis (farther first), then the order of the
// walk (hierarchy order, which follows creation order for loaded scenes).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/render_view.h"

namespace engine {

class Renderer;
class SpriteMask;
class World;

inline constexpr int kMaxSortDepth = 8;

struct SortPart {
  int layer = 0;
  int order = 0;
  float depth = 0.0f;
  uint32_t seq = 0;
};

struct SortChain {
  std::array<SortPart, kMaxSortDepth> parts{};
  std::array<int, kMaxSortDepth> groups{};  // ids of the enclosing sorting groups, outermost first
  uint8_t length = 0;                        // parts in use (groups in use: length - 1)
};

struct CollectedRenderer {
  Renderer* renderer = nullptr;
  SortChain chain;
};

struct CollectedMask {
  SpriteMask* mask = nullptr;
  int scope = -1;  // innermost sorting group, -1 the whole view
};

struct Collection {
  std::vector<CollectedRenderer> renderers;
  std::vector<CollectedMask> masks;
};

// overlay: gather screen-overlay renderers (no culling) instead of world ones.
void CollectRenderers(World& world, const RenderView& view, int cullingMask, bool overlay, Collection& out);
void SortRenderers(std::vector<CollectedRenderer>& items);
bool SortBefore(const SortChain& a, const SortChain& b);
// Masks of `masks` that act on `item` (its group scope and the custom ranges).
void MasksActingOn(const Collection& c, const CollectedRenderer& item, std::vector<int>& out);

}  // namespace engine
