// ScreenEffectManager: the persistent owner of the screen-effect canvas and its
// views (fades, focus mask, loading views) and of the full-screen touch blocker.
//
// Created on first Instance() read and kept across scene loads. Its object holds
// the facade "Extension" (screen_extension.h, what game code calls) and the
// canvas "Canvas" made from "Prefabs/canvas": a camera canvas of the main camera
// on the sorting layer "ScreenEffect" (above every game sprite; the popup
// canvas's layer "Popup" is above it), whose first child is the transparent
// full-screen blocker.
//
// Each view property makes its view from its template when no live one exists
// (never made, or its object destroyed by other code): it is put first among the
// canvas's children (so the views made earlier and the blocker draw over it),
// named after its kind, stretched over the canvas; the four loading views start
// hidden and the skeletal view at scale 0.1. Every view read, and every frame,
// points the canvas at the scene's current main camera (SetCanvasCamera).
//
// SetTouchable switches the blocker's raycast target: on, every touch lands on
// it (the UI over the world, so world targets get none either); off, touches
// pass. One switch, not a count: the last call wins. Main thread only.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "module/core/singleton.h"
#include "module/effects/fade.h"
#include "module/effects/focus.h"
#include "module/effects/loading_progress.h"
#include "module/effects/loading_spine.h"
#include "module/effects/loading_sprite.h"
#include "module/effects/loading_sprite_no_bg.h"
#include "module/effects/screen_extension.h"

namespace Pavix::Module::ScreenEffect {

class ScreenEffectManager : public Core::PersistentSingleton<ScreenEffectManager> {
 public:
  const std::string CANVAS_PREFAB_PATH = "Prefabs/canvas";
  const std::string FADE_PREFAB_PATH = "Prefabs/Fade";
  const std::string FOCUS_PREFAB_PATH = "Prefabs/Focus";
  const std::string LOADINGPROGRESS_PREFAB_PATH = "Prefabs/LoadingProgress";
  const std::string LOADINGSPRITE_PREFAB_PATH = "Prefabs/LoadingSprite";
  const std::string LOADINGSPINE_PREFAB_PATH = "Prefabs/LoadingSpine";
  const std::string LOADINGSPRITE_NO_BG_PREFAB_PATH = "Prefabs/LoadingSpriteNoBG";

  void Awake() override;
  void Update() override;

  ScreenExtension* Extension() const { return _extension.Get(); }

  // The views, each made from its template when none lives.
  ScreenEffect::Fade* Fade();
  ScreenEffect::Focus* Focus();
  ScreenEffect::LoadingProgress* LoadingProgress();
  ScreenEffect::LoadingSprite* LoadingSprite();
  ::LoadingSpriteNoBG* LoadingSpriteNoBG();
  ScreenEffect::LoadingSpine* LoadingSpine();

  void SetCanvasCamera();
  void SetTouchable(bool enable);

  engine::ui::Canvas* canvas() const { return _canvasInstance.Get(); }
  engine::ui::Image* blockImage() const { return _blockImage.Get(); }

 private:
  // The view of type T under the canvas, made from `path` and named `name` when `field` is empty.
  template <class T>
  T* View(engine::Ref<T>& field, const std::string& path, const char* name, bool hidden);
  engine::GameObject* MakeView(const std::string& path, const char* name, bool hidden);

  engine::Ref<ScreenExtension> _extension;
  engine::Ref<engine::ui::Canvas> _canvasInstance;
  engine::Ref<ScreenEffect::Fade> _fadeInstance;
  engine::Ref<ScreenEffect::Focus> _focusInstance;
  engine::Ref<ScreenEffect::LoadingProgress> _loadingProgressInstance;
  engine::Ref<ScreenEffect::LoadingSprite> _loadingSpriteInstance;
  engine::Ref<::LoadingSpriteNoBG> _loadingSpriteNoBGInstance;
  engine::Ref<ScreenEffect::LoadingSpine> _loadingSpineInstance;
  engine::Ref<engine::ui::Image> _blockImage;
};

}  // namespace Pavix::Module::ScreenEffect
