/*
 * Draws a whole texture into a render texture at once, by way of a draw list holding a single
 * quad. Blit zeroes the target and stretches the source over all of it, while DrawTexture keeps
 * what is there and converts its rectangle to the bottom-left origin that DrawOver works in.
 */
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"

namespace engine::Graphics {

namespace {

// Draws the whole of `src` over `d` (pixels of `dst`, bottom-left origin).
void DrawOver(const Texture& src, RenderTexture& dst, Rect d) {
  DrawList list;
  list.Reset(dst.width(), dst.height());
  // Aliasing an empty shared_ptr yields one that owns nothing, so src isn't deleted when tex goes;
  // it must outlive the draw below.
  std::shared_ptr<const Texture> tex(std::shared_ptr<const Texture>(), &src);  // borrowed for this call only
  Rect s{0, 0, static_cast<float>(src.width()), static_cast<float>(src.height())};
  list.AddQuad(tex, s, Homography::RectToRect(s, d));
  if (RenderService* rs = CurrentRenderService()) {
    rs->rasterizer().Draw(list, dst.image());
  } else {
    Rasterizer r({.threads = 1});
    r.Draw(list, dst.image());
  }
  dst.MarkChanged();
}

}  // namespace

void Blit(const Texture& src, RenderTexture& dst) {
  dst.image().Fill(0);
  DrawOver(src, dst, {0, 0, static_cast<float>(dst.width()), static_cast<float>(dst.height())});
}

void DrawTexture(Rect screenRect, const Texture& texture) {
  std::shared_ptr<RenderTexture> target = RenderTexture::active();
  if (!target) {
    LogWarningOnce("RENDER:DrawTexture", "RENDER: Graphics::DrawTexture needs an active render texture; nothing drawn");
    return;
  }
  if (texture.width() <= 0 || texture.height() <= 0 || screenRect.width <= 0 || screenRect.height <= 0) return;
  // On a target 600 high, y 50 and height 100 give 600 - 50 - 100 = 450.
  const float flippedY = static_cast<float>(target->height()) - screenRect.y - screenRect.height;
  DrawOver(texture, *target, {screenRect.x, flippedY, screenRect.width, screenRect.height});
}

}  // namespace engine::Graphics
