// Util's texture helpers: the box-filter resize, the copies and sprites.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/frame/frame_test_support.h"
#include "game/frame/scratch.h"
#include "game/frame/util.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

class Frame_UtilTexture : public ::testing::Test {
 protected:
  Harness h{FrameHarnessConfig()};
  Util* util = Util::Instance();
};

// Source pixel (x, y) has red x / 3 * 0.6 and green y / 3 * 0.6 (bytes that
// average exactly), so the destination tells which source pixels it averaged.
std::shared_ptr<Texture2D> Ramp4() {
  auto t = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, {x * 51 / 255.0f, y * 51 / 255.0f, 0, 1});
  t->Apply();
  return t;
}

// 4 x 4 to 2 x 2: destination (0, 0) is source (0, 0) alone; (1, 1) the average
// of the four source pixels with x and y in 1..2; (1, 0) of x in 1..2 at y 0.
TEST_F(Frame_UtilTexture, ResizeAveragesTheUnshiftedBox) {
  auto small = util->ResizeTexture(Ramp4(), {2, 2});
  ASSERT_EQ(small->width(), 2);
  ASSERT_EQ(small->height(), 2);
  EXPECT_EQ(small->format(), TextureFormat::RGBA32);
  const Color32 c00 = small->GetPixels32()[0], c10 = small->GetPixels32()[1], c11 = small->GetPixels32()[3];
  EXPECT_EQ(c00, Color32(0, 0, 0, 255));
  EXPECT_EQ(c10, Color32(77, 0, 0, 255));  // (51 + 102) / 2 = 76.5
  EXPECT_EQ(c11, Color32(77, 77, 0, 255));
  // The default radius makes a 101-pixel brush from any source.
  auto brush = std::make_shared<Texture2D>(64, 64);
  auto big = util->ResizeTexture(brush, {101, 101});
  EXPECT_EQ(big->width(), 101);
  EXPECT_EQ(big->height(), 101);
  EXPECT_EQ(util->ResizeTexture(brush, {0, 4}), nullptr);
}

// SketchInit resizes the brush to 2r + 1 square, radius 50 by default.
TEST_F(Frame_UtilTexture, LayerBrushIsTwiceTheRadiusPlusOne) {
  h.engine().scenes().NewScene("Brush");
  GameObject* go = GameObject::Create("Brush");
  GameObject::Create("Layer")->transform()->SetParent(go->transform(), false);
  auto* s = go->AddComponent<Scratch>();
  s->sketchTexture = std::make_shared<Texture2D>(8, 8);
  s->brushTexture = std::make_shared<Texture2D>(128, 128);
  s->SketchInit();
  EXPECT_EQ(s->brushTexture->width(), 101);
  EXPECT_EQ(s->brushTexture->height(), 101);
  EXPECT_TRUE(h.log().Contains("has no sprite renderer"));
}

// The copies: GetClone_1 copies every pixel; GetClone makes alpha-0 pixels
// transparent black; GetClone_2 reads the texture back from a render target.
// None writes the source. ToSprite covers the texture with a centre pivot.
TEST_F(Frame_UtilTexture, ClonesAndSprites) {
  auto src = std::make_shared<Texture2D>(2, 1);
  src->SetPixel(0, 0, {1, 0, 0, 1});
  src->SetPixel(1, 0, {0, 1, 0, 0});
  src->Apply();
  auto one = util->GetClone_1(src, false);
  EXPECT_NE(one, src);
  EXPECT_EQ(one->GetPixel(1, 0), Color(0, 1, 0, 0));
  auto masked = util->GetClone(src, true);
  EXPECT_EQ(masked->GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(masked->GetPixel(1, 0), Color(0, 0, 0, 0));
  auto read = util->GetClone_2(src, false);
  EXPECT_EQ(read->width(), 2);
  EXPECT_EQ(read->GetPixels32()[0], Color32(255, 0, 0, 255));
  EXPECT_EQ(read->GetPixels32()[1].a, 0);
  EXPECT_EQ(src->GetPixel(1, 0), Color(0, 1, 0, 0));

  auto sprite = util->ToSprite(src, 50);
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 2, 1));
  EXPECT_EQ(sprite->pivotNormalized(), Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 50.0f);
  EXPECT_EQ(util->ToSprite(nullptr, 100), nullptr);

  auto dst = std::make_shared<Texture2D>(2, 2);
  util->CopyTexture(*src, {1.9f, 0, 1.5f, 1}, *dst);
  EXPECT_EQ(dst->GetPixel(0, 0), Color(0, 1, 0, 0));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
