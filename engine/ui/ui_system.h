// UiSystem: the UI part's state in an engine.
//
// It knows the enabled canvases and event systems, and runs the UI's frame work:
//   UiEvents phase   root canvases are placed for the screen, rectangles synced,
//                    and the current event system processes the pointer;
//   LateUpdate phase the layout pass over every canvas (see layout_utility.h),
//                    so end-of-frame code sees laid-out sizes; a change made
//                    after it is laid out again before the canvas draws.
// It also raycasts screen points over all canvases (topmost first: overlays by
// sorting order above camera and world canvases, those by sorting layer, order
// and distance; inside a canvas the last drawn graphic first), turns glyph
// atlas pages into textures, and holds typed text for the focused input field.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class Engine;
}
namespace engine::text {
class Font;
}

namespace engine::ui {

class Canvas;
class EventSystem;

class UiSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}

  // The UI system of the current engine (null when the part is not installed).
  static UiSystem* Current();

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  void AddEventSystem(EventSystem* e);
  void RemoveEventSystem(EventSystem* e);
  EventSystem* currentEventSystem() const;

  // The topmost raycast-target graphic at a screen point (invalid when none).
  RaycastResult Raycast(Vector2 screenPosition) const;
  // Every hit, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

  // Frame work (the phases above); callable directly in tests.
  void PlaceCanvases();
  void ProcessEvents();
  void RunLayout();
  // Lays out again when something changed since the last pass (before drawing).
  void EnsureLaidOut();
  // Counted by every change of a rectangle or a graphic's size inputs.
  static void MarkLayoutChanged();

  // The texture of a glyph atlas page, refreshed when the page has changed.
  std::shared_ptr<const Texture> GlyphPage(const std::shared_ptr<text::Font>& font, int page);

  // Text typed into the window (UTF-8), for the focused input field in this
  // frame's Update (what none took is dropped in LateUpdate). Once any text
  // arrives this way, letter keys no longer type by themselves.
  void PostTextInput(const std::string& utf8) { typed_ += utf8; textInputSeen_ = true; }
  std::string TakeTextInput() { return std::exchange(typed_, {}); }
  bool textInputSeen() const { return textInputSeen_; }

  Vector2 screenSize() const;

 private:
  std::vector<Canvas*> SortedCanvases() const;
  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<EventSystem>> eventSystems_;
  struct GlyphTexture { std::shared_ptr<text::Font> font; std::shared_ptr<Texture2D> texture; uint32_t version = 0; };
  std::map<std::pair<const text::Font*, int>, GlyphTexture> glyphPages_;
  uint64_t laidOutAt_ = ~0ull;
  std::string typed_;
  bool textInputSeen_ = false;
};

}  // namespace engine::ui
