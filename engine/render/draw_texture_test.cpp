// Graphics::DrawTexture: a texture drawn upright into the active render texture
// under a pixel projection with the origin at the top-left.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/install.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// A 2 x 2 texture: red bottom row, green top row.
std::shared_ptr<Texture2D> RedBelowGreen() {
  auto t = std::make_shared<Texture2D>(2, 2);
  t->SetPixels({{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}});
  t->SetFilterMode(FilterMode::Point);
  t->Apply();
  return t;
}

TEST(Render_DrawTexture, DrawsUprightWithTheOriginAtTheTopLeft) {
  Engine engine{EngineConfig{}};
  InstallRender(engine);
  auto rt = std::make_shared<RenderTexture>(8, 8);
  const uint32_t blue = PackPremultiplied(Color{0, 0, 1, 1});
  rt->image().Fill(blue);
  const uint64_t version = rt->version();
  RenderTexture::SetActive(rt);
  // Rows 1 and 2 from the top are rows 6 and 5 from the bottom.
  Graphics::DrawTexture({2, 1, 4, 2}, *RedBelowGreen());
  RenderTexture::SetActive(nullptr);
  const Image& img = rt->image();
  const uint32_t red = PackPremultiplied(Color{1, 0, 0, 1}), green = PackPremultiplied(Color{0, 1, 0, 1});
  EXPECT_EQ(img.At(3, 6), green);  // the texture's top row on top
  EXPECT_EQ(img.At(3, 5), red);
  EXPECT_EQ(img.At(2, 6), green);
  EXPECT_EQ(img.At(5, 5), red);
  EXPECT_EQ(img.At(1, 6), blue);  // left of the rect
  EXPECT_EQ(img.At(6, 5), blue);  // right of it
  EXPECT_EQ(img.At(3, 7), blue);  // above
  EXPECT_EQ(img.At(3, 4), blue);  // below
  EXPECT_EQ(img.At(3, 1), blue);  // where a y-up rect would have gone
  EXPECT_GT(rt->version(), version);
}

TEST(Render_DrawTexture, BlendsOverWhatIsThereAndNeedsAnActiveTarget) {
  Engine engine{EngineConfig{}};
  InstallRender(engine);
  auto half = std::make_shared<Texture2D>(1, 1);
  half->SetPixel(0, 0, {1, 1, 1, 0.5f});
  half->Apply();
  {
    LogCapture log;
    Graphics::DrawTexture({0, 0, 4, 4}, *half);
    EXPECT_TRUE(log.Contains("needs an active render texture"));
  }
  auto rt = std::make_shared<RenderTexture>(4, 4);
  rt->image().Fill(PackPremultiplied(Color{0, 0, 0, 1}));
  RenderTexture::SetActive(rt);
  Graphics::DrawTexture({0, 0, 4, 4}, *half);
  Graphics::DrawTexture({0, 0, 0, 4}, *RedBelowGreen());  // empty: nothing
  RenderTexture::SetActive(nullptr);
  const Color32 px = UnpackStraight(rt->image().At(2, 2));
  EXPECT_NEAR(px.r, 128, 2);
  EXPECT_EQ(px.a, 255);
}

}  // namespace
}  // namespace engine
