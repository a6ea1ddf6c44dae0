/*
 * Turns cameras and renderers into pixels once per frame, and tracks PNG saves running on workers.
 * A camera goes through MakeView, CollectRenderers and AppendAll, which fill a draw list that the
 * rasterizer draws into a render texture or frame_; overlays take the same path with a view that
 * has no camera. The passes share scratch_, so they must run one after another, and visible_
 * gathers what they drew until the next RenderFrame. That function handles due saves before it
 * raises framesDrawn_, because the stepped clock compares the two.
 */
#include "engine/render/render_service.h"

#include <algorithm>
#include <future>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material_effects.h"
#include "engine/render/render_collect.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/storage/files.h"

namespace engine {

RenderService* CurrentRenderService() {
  Engine* e = Engine::Current();
  return e ? e->TryGet<RenderService>() : nullptr;
}

// The worker hands over its text through the future alone; done and requestedInFrame stay with the
// thread that runs RunFinishedSaves.
struct RenderService::Pending {
  std::future<std::string> result;  // empty text: success
  std::function<void(bool, const std::string&)> done;
  long long requestedInFrame = 0;   // framesDrawn_ when it was asked for
};

RenderService::RenderService(Engine& engine) : engine_(engine) {
  const Settings& s = engine.settings();
  // The settings may be 0; SetScreenSize raises that to 1.
  SetScreenSize(s.GetInt("screen.width", 1280, 0, 16384), s.GetInt("screen.height", 720, 0, 16384));
  RasterizerOptions ro;
  ro.threads = s.GetInt("render.threads", 0, 0, 16);  // 0: one a core
  rasterizer_ = std::make_unique<Rasterizer>(ro);
  // Sorting layers, back to front; "Default" is always there and has id 0.
  std::vector<std::string> names;
  const auto& raw = s.Raw();
  if (auto it = raw.find("render.sorting_layers"); it != raw.end() && it->is_array())
    for (const auto& n : *it)
      if (n.is_string()) names.push_back(n.get<std::string>());
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  // Ids follow list order but skip "Default", so they differ from drawing positions: {"Back",
  // "Default", "Front"} gets ids 1, 0, 2 at positions 0, 1, 2.
  int next = 1;
  for (const std::string& n : names) layers_.push_back({n, n == "Default" ? 0 : next++});
}

RenderService::~RenderService() {
  // The scene is gone by now: wait for the workers, but call no one back.
  for (auto& p : pending_) p->result.wait();
}

void RenderService::SetScreenSize(int width, int height) {
  screenWidth_ = std::clamp(width, 1, 16384);
  screenHeight_ = std::clamp(height, 1, 16384);
}

int RenderService::SortingLayerNameToID(std::string_view name) const {
  for (const Layer& l : layers_)
    if (l.name == name) return l.id;
  return -1;
}

std::string RenderService::SortingLayerIDToName(int id) const {
  for (const Layer& l : layers_)
    if (l.id == id) return l.name;
  return {};
}

// The position in layers_ is the drawing rank. An unknown id shares rank 0 with the backmost
// layer.
int RenderService::SortingLayerValue(int id) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].id == id) return static_cast<int>(i);
  return 0;
}

namespace {

RenderView MakeView(const Camera& cam, int w, int h) {
  RenderView v;
  v.camera = &cam;
  v.targetWidth = w;
  v.targetHeight = h;
  v.viewport = cam.pixelRect();
  v.worldToPixels = cam.worldToPixelsMatrix();
  Transform* t = cam.transform();
  v.cameraPosition = t->position();
  Quaternion q = t->rotation();
  v.cameraForward = q * Vector3{0, 0, 1};
  v.cameraRight = q * Vector3{1, 0, 0};
  v.cameraUp = q * Vector3{0, 1, 0};
  v.orthographic = cam.orthographic();
  return v;
}

// Camera stays null and the matrix and axes keep their defaults, as this pass takes world units
// for pixels.
RenderView OverlayView(int w, int h) {
  RenderView v;
  v.targetWidth = w;
  v.targetHeight = h;
  v.viewport = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return v;
}

// The commands of the collected renderers, in order, each kept inside the viewport.
void AppendAll(Collection& col, const RenderView& view, DrawList& out, std::vector<Ref<Renderer>>& visible) {
  // Sorting has to come first: the loop index becomes each command's order.
  SortRenderers(col.renderers);
  // Keyed by the indices of the acting masks, so renderers under the same masks share one mask set
  // in the draw list.
  std::map<std::vector<int>, int32_t> maskSets;
  std::vector<int> acting;
  const ClipRect vp = view.viewportClip().Intersect({0, 0, view.targetWidth, view.targetHeight});
  for (size_t i = 0; i < col.renderers.size(); ++i) {
    Renderer* r = col.renderers[i].renderer;
    // Starts from a blank state, or the mask of the previous renderer would carry over to this
    // one.
    out.state = {};
    out.state.order = static_cast<uint32_t>(i);
    const Matrix4x4 l2w = r->transform()->localToWorldMatrix();
    ResolveMaterialState(r->sharedMaterial().get(), r->HasPropertyBlock() ? &r->propertyBlock() : nullptr, view, l2w,
                         out.state);
    if (r->maskInteraction() != SpriteMaskInteraction::None) {
      MasksActingOn(col, col.renderers[i], acting);
      const bool inside = r->maskInteraction() == SpriteMaskInteraction::VisibleInsideMask;
      // With no acting mask, VisibleInsideMask draws nothing, while VisibleOutsideMask falls
      // through and draws unmasked.
      if (acting.empty() && inside) continue;  // nothing to be seen through
      if (!acting.empty()) {
        auto [it, added] = maskSets.try_emplace(acting, -1);
        if (added) {
          MaskSet set;
          for (int m : acting) {
            MaskShape shape;
            if (col.masks[m].mask->BuildShape(view, shape)) set.shapes.push_back(shape);
          }
          it->second = out.AddMaskSet(std::move(set));
        }
        out.state.mask = it->second;
        out.state.maskOutside = !inside;
      }
    }
    // Marks where this renderer's commands begin, both for the rollback after an exception and for
    // the filtering below. One failing renderer thus loses its own commands and the others still
    // draw.
    const size_t before = out.commands.size();
    try {
      r->AppendDraws(view, out);
    } catch (const std::exception& e) {
      LogWarningOnce("RENDER:append:" + r->TypeName(), "RENDER: " + r->TypeName() + " failed to draw: " + e.what());
      out.commands.resize(before);
    }
    // Keep each command inside the viewport; drop those that show nothing there.
    size_t kept = before;
    // Compacts in place, keeping the order. With before = 4 and commands 4, 5, 6 of which 5 is
    // empty, command 6 moves to slot 5, kept ends at 6 and the list is cut there.
    for (size_t k = before; k < out.commands.size(); ++k) {
      DrawCommand& c = out.commands[k];
      c.clip = c.hasClip ? c.clip.Intersect(vp) : vp;
      c.hasClip = true;
      if (out.Bounds(c).empty()) continue;
      if (kept != k) out.commands[kept] = std::move(c);
      ++kept;
    }
    out.commands.resize(kept);
    // A renderer seen by two cameras enters the list twice, which is harmless as the list only
    // serves to reset the flag.
    if (out.commands.size() > before) {
      r->SetVisibleInternal(true);
      visible.push_back(Ref<Renderer>(r));
    }
  }
  out.state = {};
}

bool Clears(const Camera& cam) {
  return cam.clearFlags() == CameraClearFlags::SolidColor || cam.clearFlags() == CameraClearFlags::Skybox;
}

// Rounds edges to the nearest pixel and clamps them to the target. Viewports that share an edge at
// 320.5 both get 321, so their clears neither overlap nor leave a gap.
ClipRect ClearRect(const Image& target, const Rect& vp) {
  return {std::clamp(static_cast<int>(vp.x + 0.5f), 0, target.width), std::clamp(static_cast<int>(vp.y + 0.5f), 0, target.height),
          std::clamp(static_cast<int>(vp.xMax() + 0.5f), 0, target.width), std::clamp(static_cast<int>(vp.yMax() + 0.5f), 0, target.height)};
}

// True when drawing `cam` first overwrites every pixel of the screen frame.
bool ClearsWholeFrame(const Camera& cam, const Image& frame) {
  return !cam.targetTexture() && Clears(cam) && ClearRect(frame, cam.pixelRect()) == ClipRect{0, 0, frame.width, frame.height};
}

}  // namespace

// Besides filling `out`, this marks the renderers as visible and adds them to visible_, even when
// the list is never drawn.
void RenderService::BuildDrawList(Camera& camera, int w, int h, DrawList& out) {
  out.Reset(w, h);
  RenderView view = MakeView(camera, w, h);
  Collection col;
  CollectRenderers(engine_.world(), view, camera.cullingMask(), false, col);
  AppendAll(col, view, out, visible_);
}

void RenderService::RenderCamera(Camera& camera) {
  std::shared_ptr<RenderTexture> rt = camera.targetTexture();
  // A camera rendered before the first RenderFrame finds no frame yet, so an opaque black one is
  // made here.
  if (!rt && frame_.empty()) frame_.Resize(screenWidth_, screenHeight_, 0xFF000000u);
  Image& target = rt ? rt->image() : frame_;
  BuildDrawList(camera, target.width, target.height, scratch_);
  // Set after BuildDrawList, which resets the list. Skybox clears to the background colour just as
  // SolidColor does.
  if (Clears(camera)) scratch_.clear = DrawList::Clear{ClearRect(target, camera.pixelRect()), PackPremultiplied(camera.backgroundColor())};
  rasterizer_->Draw(scratch_, target);
  scratch_.Reset(0, 0);
  if (rt) rt->MarkChanged();
}

void RenderService::DrawScreenOverlays() {
  RenderView view = OverlayView(frame_.width, frame_.height);
  Collection col;
  // The mask -1 has every bit set, so no layer is left out of the overlay pass.
  CollectRenderers(engine_.world(), view, -1, true, col);
  if (col.renderers.empty()) return;
  scratch_.Reset(frame_.width, frame_.height);
  AppendAll(col, view, scratch_, visible_);
  rasterizer_->Draw(scratch_, frame_);
  scratch_.Reset(0, 0);
}

void RenderService::RenderFrame() {
  RunFinishedSaves(false);
  // Flags from the last frame are taken back before any camera draws. A renderer may have been
  // destroyed since, hence the null check.
  for (Ref<Renderer>& r : visible_)
    if (Renderer* p = r.Get()) p->SetVisibleInternal(false);
  visible_.clear();
  if (frame_.width != screenWidth_ || frame_.height != screenHeight_) frame_.Resize(screenWidth_, screenHeight_);
  // The first camera usually clears the whole frame itself: then it is cleared once.
  const auto& cameras = Camera::allCameras();
  // Only the front camera counts: if it draws to a texture, keeps the old pixels or covers part of
  // the frame, the fill is needed.
  if (cameras.empty() || !ClearsWholeFrame(*cameras.front(), frame_)) frame_.Fill(0xFF000000u);
  for (Camera* cam : cameras) RenderCamera(*cam);
  DrawScreenOverlays();
  ++framesDrawn_;
}

void RenderService::SavePngAsync(const Image& image, PngChannels channels, std::string path,
                                 std::function<void(bool, const std::string&)> done, int level) {
  auto p = std::make_unique<Pending>();
  p->done = std::move(done);
  p->requestedInFrame = framesDrawn_;
  // The capture copies the image on the calling thread, before this returns. The async policy
  // matters: a deferred task would never show as ready in the wait_for poll of RunFinishedSaves.
  p->result = std::async(std::launch::async, [img = image, channels, path = std::move(path), level]() -> std::string {
    std::vector<uint8_t> png = EncodePng(img, channels, level);
    if (png.empty()) return "PNG encoding failed";
    // Synced before the rename: a crash leaves the old file or the whole new one.
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!files::WriteAtomic(path, bytes)) return "cannot write " + path;
    return {};
  });
  pending_.push_back(std::move(p));
}

// On the stepped clock, a save asked for while framesDrawn_ is 7 is not due in that frame's Render
// phase (7 < 7 fails); in the next one 7 < 8 holds, and get() blocks until the worker is done.
void RenderService::RunFinishedSaves(bool wait) {
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = *pending_[i];
    // On the stepped clock a save reports in the Render phase of the frame after the
    // one that asked for it, however fast or slow its worker, so a headless run does
    // not depend on the machine; on the OS clock, as soon as it is done.
    bool due = wait;
    if (!due && engine_.steppedClock()) due = p.requestedInFrame < framesDrawn_;
    else if (!due) due = p.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (!due) { ++i; continue; }
    std::string error = p.result.get();
    // The callback is moved out and the entry erased before the call, since erasing destroys p and
    // the callback may queue another save, which changes pending_. The index stays put because the
    // next entry has slid into it.
    auto done = std::move(p.done);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!error.empty()) LogError("RENDER: saving a PNG failed: " + error);
    if (done) done(error.empty(), error);
  }
}

void RenderService::FinishPendingSaves() { RunFinishedSaves(true); }

}  // namespace engine
