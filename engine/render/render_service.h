// RenderService: the render part's state in an engine, and the Render phase.
//
// Each frame (FramePhase::Render): the screen frame is resized to the screen size
// and cleared to black; then every enabled camera on an active object, in order of
// depth, collects the enabled renderers of active objects whose layer it culls in,
// sorts them (see renderer.h), builds a draw list and has the rasterizer draw it
// into its target (the frame or its render texture); then the screen-overlay
// renderers are drawn over the frame. frame() then holds what the window shows,
// screenshots save and photo capture reads. Also owns the active render texture
// (RenderTexture::active) and finished asynchronous PNG saves, whose callbacks run
// at the start of the next Render phase on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/image_codec.h"
#include "engine/render/rasterizer.h"

namespace engine {

class Engine;
class Camera;
class RenderTexture;
class Renderer;

class RenderService {
 public:
  explicit RenderService(Engine& engine);
  ~RenderService();

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Clamped to at least 1 x 1; takes effect in the next frame drawn.
  void SetScreenSize(int width, int height);

  // The last frame drawn (screen size, premultiplied, opaque where cleared).
  const Image& frame() const { return frame_; }
  Image& frame() { return frame_; }
  long long framesDrawn() const { return framesDrawn_; }

  // The Render phase.
  void RenderFrame();
  // One camera into its target (Camera::Render).
  void RenderCamera(Camera& camera);
  // The commands a camera would draw into a target of the given size (for tests).
  void BuildDrawList(Camera& camera, int targetWidth, int targetHeight, DrawList& out);

  // Sorting layers from "render.sorting_layers" (see renderer.h).
  int SortingLayerNameToID(std::string_view name) const;   // -1 when unknown
  std::string SortingLayerIDToName(int id) const;          // "" when unknown
  int SortingLayerValue(int id) const;                     // 0 when unknown

  std::shared_ptr<RenderTexture> activeRenderTexture() const { return active_; }
  void SetActiveRenderTexture(std::shared_ptr<RenderTexture> rt) { active_ = std::move(rt); }
  Rasterizer& rasterizer() { return *rasterizer_; }

  // Encodes `image` as PNG and writes it to `path` on a worker thread through
  // files::WriteAtomic (a temporary file synced before its rename, parent folders
  // made), so a crash never leaves a torn file; `done(ok, error)` runs on the main
  // thread in a later Render phase (on the stepped clock always the next frame's,
  // waiting for the worker if need be, so headless runs stay deterministic). The
  // image is copied, so the caller may change it at once.
  void SavePngAsync(const Image& image, PngChannels channels, std::string path,
                    std::function<void(bool ok, const std::string& error)> done, int level = 1);
  // Waits for every pending save and runs its callback (quit, tests). The service
  // itself only waits when it is destroyed: by then there is no scene to call back.
  void FinishPendingSaves();

 private:
  struct Pending;
  void RunFinishedSaves(bool wait);
  void DrawScreenOverlays();
  Engine& engine_;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  Image frame_;
  long long framesDrawn_ = 0;
  std::unique_ptr<Rasterizer> rasterizer_;
  std::shared_ptr<RenderTexture> active_;
  DrawList scratch_;
  std::vector<std::unique_ptr<Pending>> pending_;
  std::vector<Ref<Renderer>> visible_;  // drawn in the frame being drawn
  struct Layer { std::string name; int id; };
  std::vector<Layer> layers_;  // in drawing order
};

// The render service of the current engine (null when the part is not installed).
RenderService* CurrentRenderService();

}  // namespace engine
