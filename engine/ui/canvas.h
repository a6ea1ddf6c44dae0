// Canvas: the root of a tree of UI graphics, drawn as one renderer.
//
// A root canvas places itself each frame (UiEvents phase and the layout pass):
// ScreenSpaceOverlay covers the screen in pixels divided by its scaler's scale
// and draws over every camera, ordered by sortingOrder; ScreenSpaceCamera stands
// `planeDistance` in front of `worldCamera`, covers that camera's view and is
// drawn by that camera only, sorted with sprites by sorting layer and order (a
// camera canvas without a camera behaves as an overlay); WorldSpace is placed
// like any object and drawn by the cameras that see it. Graphics draw in
// hierarchy order (parents before children, siblings in order), so later
// siblings draw on top. A nested canvas with overrideSorting draws on its own,
// with its own sortingOrder; without it, it is part of its parent's drawing.
// The canvas's renderer fields (sorting layer, order) are its own; `material` of
// the renderer does not apply to graphics, each Graphic carries its own.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine::ui {

class RectTransform;
class Graphic;
class RectMask2D;

class Canvas : public engine::Renderer {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;
  bool overrideSorting = false;
  float referencePixelsPerUnit = 100.0f;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Whether this canvas draws its own graphics (a root, or nested with overrideSorting).
  bool drawsItself() const;
  // Canvas units to screen pixels (the root's scaler; 1 for world canvases).
  float scaleFactor() const { return rootCanvas()->scale_; }
  // The camera that sees this canvas for events: null for an overlay.
  Camera* eventCamera() const;
  RectTransform* rectTransform() const;

  // Screen point to a rectangle's local plane, seen through `camera` (null: this
  // canvas's event camera); false when the point's ray misses the plane.
  bool ScreenToLocal(const RectTransform& rect, Vector2 screen, Vector2& local, const Camera* camera = nullptr) const;
  bool LocalToScreen(const RectTransform& rect, Vector2 local, Vector2& screen) const;

  // Root placement for a screen of this size (UI part).
  void Place(Vector2 screenSize);

  void OnEnable() override;
  void OnDisable() override;
  RenderSpace renderSpace() const override;
  Vector3 sortingPoint() const override;
  void AppendDraws(const RenderView& view, DrawList& out) override;

 private:
  bool usesCamera() const;
  float scale_ = 1.0f;
};

}  // namespace engine::ui

QV_ENUM_NAMES(engine::ui::Canvas::RenderMode, {"ScreenSpaceOverlay", engine::ui::Canvas::RenderMode::ScreenSpaceOverlay},
              {"ScreenSpaceCamera", engine::ui::Canvas::RenderMode::ScreenSpaceCamera},
              {"WorldSpace", engine::ui::Canvas::RenderMode::WorldSpace});
