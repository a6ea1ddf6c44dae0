/*
 * Walks the world's object trees depth first, recording renderers with the sorting groups above
 * them and masks with the group that confines them. The sort then compares those recorded chains,
 * and the mask query tests one item's chain against the recorded masks. Both rely on sequence
 * numbers and group ids handed out during a single walk, so chains from different collections must
 * not be mixed.
 */
#include "engine/render/render_collect.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"

namespace engine {

namespace {

// The counters run on through the whole walk, while the chain is passed by value, so a group
// pushed for one object reaches its descendants but not its siblings.
struct Walker {
  const RenderView& view;
  int cullingMask;
  bool overlay;
  Collection& out;
  uint32_t seq = 0;
  int nextGroup = 0;

  SortPart Part(int layerId, int order, Vector3 at) {
    return {SortingLayer::GetLayerValueFromID(layerId), order, view.Depth(at), seq++};
  }

  void Visit(GameObject* go, SortChain chain) {
    if (!go->IsAlive() || !go->activeInHierarchy()) return;
    if (auto* g = go->GetComponent<SortingGroup>(); g && g->enabled()) {
      // Keeps the last slot free for the renderer's own part: with 8 slots, a seventh group still
      // fits (6 + 1 < 8), an eighth does not.
      if (chain.length + 1 < kMaxSortDepth) {
        chain.groups[chain.length] = nextGroup++;
        chain.parts[chain.length] = Part(g->sortingLayerID(), g->sortingOrder(), go->transform()->position());
        ++chain.length;
      } else {
        LogWarningOnce("RENDER:groupdepth", "RENDER: sorting groups nested deeper than 7; the inner ones are ignored");
      }
    }
    // Culling skips this object's own components only; its children are still visited, and its
    // group already applies to them.
    const bool culled = !overlay && (cullingMask & (1 << (go->layer() & 31))) == 0;
    if (!culled) {
      for (auto& c : go->components()) {
        auto* r = dynamic_cast<Renderer*>(c.get());
        if (!r || !r->IsAlive() || !r->enabled()) continue;
        if ((r->renderSpace() == RenderSpace::ScreenOverlay) != overlay) continue;
        if (auto* m = dynamic_cast<SpriteMask*>(r)) {
          out.masks.push_back({m, chain.length > 0 ? chain.groups[chain.length - 1] : -1});
          continue;
        }
        CollectedRenderer item{r, chain};
        item.chain.parts[chain.length] = Part(r->sortingLayerID(), r->sortingOrder(), r->sortingPoint());
        item.chain.length = static_cast<uint8_t>(chain.length + 1);
        out.renderers.push_back(item);
      }
    }
    for (Transform* child : go->transform()->children()) Visit(child->gameObject(), chain);
  }
};

bool PartBefore(const SortPart& a, const SortPart& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.seq < b.seq;
}

}  // namespace

void CollectRenderers(World& world, const RenderView& view, int cullingMask, bool overlay, Collection& out) {
  out.renderers.clear();
  out.masks.clear();
  Walker w{view, cullingMask, overlay, out};
  for (GameObject* root : world.Roots()) w.Visit(root, SortChain{});
}

bool SortBefore(const SortChain& a, const SortChain& b) {
  const int n = std::min(a.length, b.length);
  for (int i = 0; i < n; ++i) {
    const SortPart& pa = a.parts[i];
    const SortPart& pb = b.parts[i];
    // A part takes a fresh seq when made, so equal values mean one shared group.
    if (pa.seq == pb.seq) continue;  // the same group
    return PartBefore(pa, pb);
  }
  return a.length < b.length;
}

void SortRenderers(std::vector<CollectedRenderer>& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const CollectedRenderer& a, const CollectedRenderer& b) { return SortBefore(a.chain, b.chain); });
}

void MasksActingOn(const Collection& c, const CollectedRenderer& item, std::vector<int>& out) {
  out.clear();
  const SortChain& ch = item.chain;
  const SortPart& own = ch.parts[ch.length - 1];
  for (size_t i = 0; i < c.masks.size(); ++i) {
    const CollectedMask& m = c.masks[i];
    if (m.scope >= 0) {
      bool inside = false;
      // Stops before the last slot, which belongs to the renderer; its group entry stays 0 and
      // would falsely match group id 0.
      for (int g = 0; g + 1 < ch.length; ++g) inside = inside || ch.groups[g] == m.scope;
      if (!inside) continue;
    }
    const SpriteMask& sm = *m.mask;
    if (sm.isCustomRangeActive()) {
      auto key = [](int layerId, int order) { return std::make_pair(SortingLayer::GetLayerValueFromID(layerId), order); };
      auto me = std::make_pair(own.layer, own.order);
      // Pairs compare layer first, then order. With back 0 and front 5 on one layer, order 5
      // passes and order 0 fails.
      if (!(key(sm.backSortingLayerID(), sm.backSortingOrder()) < me && me <= key(sm.frontSortingLayerID(), sm.frontSortingOrder())))
        continue;
    }
    out.push_back(static_cast<int>(i));
  }
}

}  // namespace engine
