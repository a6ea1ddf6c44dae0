#include "engine/render/draw_list.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"

namespace engine::Graphics {

void Blit(const Texture& src, RenderTexture& dst) {
  DrawList list;
  list.Reset(dst.width(), dst.height());
  std::shared_ptr<const Texture> tex(std::shared_ptr<const Texture>(), &src);  // borrowed for this call only
  Rect s{0, 0, static_cast<float>(src.width()), static_cast<float>(src.height())};
  Rect d{0, 0, static_cast<float>(dst.width()), static_cast<float>(dst.height())};
  list.AddQuad(tex, s, Homography::RectToRect(s, d));
  dst.image().Fill(0);
  if (RenderService* rs = CurrentRenderService()) {
    rs->rasterizer().Draw(list, dst.image());
  } else {
    Rasterizer r({.threads = 1});
    r.Draw(list, dst.image());
  }
  dst.MarkChanged();
}

}  // namespace engine::Graphics
