/*
 * Tracks canvases and event systems and does the UI's work on them: placing, input, layout, hit
 * tests and glyph textures. Input and layout both place the canvases first, because they read the
 * resulting rectangles. A change counter shared across the file lets EnsureLaidOut run the layout
 * again only when something was marked since the last pass.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

uint64_t g_layoutChanges = 0;
bool g_inLayout = false;

template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* item) {
  // Registration order is kept, and it counts: the first enabled event system is the current one,
  // and canvases that sort equal stay in this order.
  std::erase_if(list, [](const Ref<T>& r) { return r.IsEmpty(); });
  if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

void SyncTree(Transform* t) {
  // A parent is synced before its children, whose rectangles depend on it. Plain transforms are
  // walked through as well, to reach RectTransforms below them.
  if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->Sync();
  for (Transform* c : t->children()) SyncTree(c);
}

// The point has to lie inside each enclosing mask, tested in that mask's own local space so that
// turned masks work. A mask without a RectTransform, or one the point cannot be mapped to, rejects
// the hit.
bool PassesMasks(const Canvas& canvas, const WalkState& st, Vector2 screen) {
  for (const RectMask2D* m : st.masks) {
    const auto* rt = dynamic_cast<const RectTransform*>(m->transform());
    Vector2 local;
    if (!rt || !canvas.ScreenToLocal(*rt, screen, local) || !m->clipRect().Contains(local)) return false;
  }
  return true;
}

}  // namespace

UiSystem* UiSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->TryGet<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* c) { AddUnique(canvases_, c); }
void UiSystem::RemoveCanvas(Canvas* c) { std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return r.IsEmpty() || r.Get() == c; }); }
void UiSystem::AddEventSystem(EventSystem* e) { AddUnique(eventSystems_, e); }
void UiSystem::RemoveEventSystem(EventSystem* e) {
  std::erase_if(eventSystems_, [e](const Ref<EventSystem>& r) { return r.IsEmpty() || r.Get() == e; });
}

EventSystem* UiSystem::currentEventSystem() const {
  for (const Ref<EventSystem>& r : eventSystems_)
    if (EventSystem* e = r.Get(); e && e->isActiveAndEnabled()) return e;
  return nullptr;
}

Vector2 UiSystem::screenSize() const { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void UiSystem::MarkLayoutChanged() {
  // Changes made by the layout pass itself are not counted, or each pass would mark its own result
  // as outdated.
  if (!g_inLayout) ++g_layoutChanges;
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& r : canvases_)
    if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->drawsItself()) out.push_back(c);
  // Topmost first: overlays above the rest; then the larger sorting layer and order.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    const bool ao = a->renderSpace() == RenderSpace::ScreenOverlay, bo = b->renderSpace() == RenderSpace::ScreenOverlay;
    if (ao != bo) return ao;
    const int la = SortingLayer::GetLayerValueFromID(a->sortingLayerID()), lb = SortingLayer::GetLayerValueFromID(b->sortingLayerID());
    // Sorting layers are compared only between canvases that are not overlays; two overlays go
    // straight to their order.
    if (!ao && la != lb) return la > lb;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
    if (!ao) {
      const Camera* cam = a->eventCamera();
      // Depth decides only when both canvases are seen by the same camera. It is measured along
      // the view direction: from a camera at z = -10 looking along +z, points at z = 0 and z = 5
      // lie at 10 and 15, so the first is on top.
      if (cam && cam == b->eventCamera()) {
        const Vector3 f = cam->transform()->TransformDirection({0, 0, 1}), p = cam->transform()->position();
        return Vector3::Dot(a->sortingPoint() - p, f) < Vector3::Dot(b->sortingPoint() - p, f);
      }
    }
    // Full ties count as equal, and the stable sort leaves them in registration order.
    return false;
  });
  return out;
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screen) const {
  std::vector<RaycastResult> hits;
  for (Canvas* canvas : SortedCanvases()) {
    std::vector<RaycastResult> inCanvas;
    int depth = 0;
    WalkCanvas(*canvas, [&](Graphic& g, const WalkState& st) {
      // Counted before any test, so depth is the graphic's place in the walk and not its number
      // among the hits.
      ++depth;
      const RectTransform* rt = g.rectTransform();
      Vector2 local;
      if (!g.raycastTarget || !st.blocksRaycasts || !rt || !canvas->ScreenToLocal(*rt, screen, local)) return;
      if (!g.Raycast(local) || !PassesMasks(*canvas, st, screen)) return;
      inCanvas.push_back({Ref<GameObject>(g.gameObject()), screen, canvas->sortingOrder(), depth});
    });
    // The walk goes from back to front, so the hits are reversed to put the topmost first. If the
    // first and third of three graphics are hit, they are added with depths 3 and 1.
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
  }
  return hits;
}

RaycastResult UiSystem::Raycast(Vector2 screen) const {
  std::vector<RaycastResult> all = RaycastAll(screen);
  return all.empty() ? RaycastResult{} : all.front();
}

void UiSystem::PlaceCanvases() {
  const Vector2 screen = screenSize();
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.Get();
    // Nested canvases are not placed on their own; SyncTree reaches them below their root.
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    c->Place(screen);
    SyncTree(c->transform());
  }
}

void UiSystem::ProcessEvents() {
  // Done again before input, so the hit test sees where things are now and not where the last
  // layout left them.
  PlaceCanvases();
  EventSystem* es = currentEventSystem();
  const InputSystem* input = engine_.TryGet<InputSystem>();
  if (!es || !input) return;
  // Unscaled time keeps the UI's timing running when the game's time scale is 0.
  es->Process(*input, [this](Vector2 p) { return Raycast(p); }, static_cast<float>(engine_.time().unscaledTime));
}

void UiSystem::RunLayout() {
  typed_.clear();  // typed text no focused field took this frame is dropped
  PlaceCanvases();
  g_inLayout = true;
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.Get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
  }
  g_inLayout = false;
  // Taken after the pass, so changes counted while placing the canvases are covered by this layout
  // as well.
  laidOutAt_ = g_layoutChanges;
}

void UiSystem::EnsureLaidOut() {
  if (laidOutAt_ != g_layoutChanges) RunLayout();
}

// Returns the texture for one atlas page, created on first request and topped up on later ones. An
// index outside the font's pages gives null.
std::shared_ptr<const Texture> UiSystem::GlyphPage(const std::shared_ptr<text::Font>& font, int page) {
  const auto& pages = font->atlas().pages();
  if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
  const text::AtlasPage& src = pages[page];
  GlyphTexture& slot = glyphPages_[{font.get(), page}];
  if (!slot.texture) {
    slot.font = font;
    slot.texture = std::make_shared<Texture2D>(src.width, src.height, TextureFormat::Alpha8);
    slot.texture->SetName(font->name() + " glyphs " + std::to_string(page));
    slot.version = 0;
  }
  // Only the glyphs placed since the last upload are copied, as bytes: a new
  // texture and a new page are both blank outside their glyphs.
  for (uint32_t v = slot.version; v < src.version && v < src.added.size(); ++v) {
    // The version doubles as an index into the added rectangles: a texture at version 3 and a page
    // at version 5 mean that rectangles 3 and 4 are copied.
    const text::AtlasRect& r = src.added[v];
    // Points at the block's first byte in the page, with the page width as the row step. In a page
    // 512 wide, a block at x = 10, y = 2 starts at byte 1034.
    slot.texture->SetRawBlock(r.x, r.y, r.width, r.height, &src.coverage[static_cast<size_t>(r.y) * src.width + r.x],
                              src.width);
    slot.texture->ApplyBlock(r.x, r.y, r.width, r.height);
  }
  slot.version = src.version;
  return slot.texture;
}

}  // namespace engine::ui
