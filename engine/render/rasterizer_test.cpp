// Exact pixels of small draw lists, without any scene.
#include <gtest/gtest.h>

#include "engine/render/rasterizer.h"
#include "engine/render/test_support/render_test_util.h"

namespace engine {
namespace {

using testing::PixelAt;
using testing::QuadrantTexture;
using testing::SolidTexture;

// Gives each call its own Rasterizer, so no state carries over between draws. `clear` is a packed
// pixel with alpha in the top byte and red in the lowest, so 0xFF0000FF is opaque red; it fills
// the image before drawing and is separate from the list's own clear.
Image Draw(const DrawList& list, uint32_t clear = 0xFF000000u, int threads = 1) {
  Image img(list.width, list.height, clear);
  Rasterizer r({.threads = threads});
  r.Draw(list, img);
  return img;
}

// Compares whole packed pixels, alpha included, so a pixel one step off in one channel is not
// counted.
int CountWhere(const Image& img, uint32_t px) {
  int n = 0;
  for (uint32_t p : img.pixels) n += p == px;
  return n;
}

TEST(Render_Raster, SolidRectCoversPixelCentresInside) {
  DrawList l;
  l.Reset(8, 8);
  // x from 1.5 to 4.5 holds the centres 1.5, 2.5, 3.5 (the right edge is open); y rows 2 and 3.
  l.AddRect({1.5f, 2.0f, 3.0f, 2.0f}, Color{1, 0, 0, 1});
  Image img = Draw(l);
  // Three columns by two rows. The count rules out stray pixels anywhere, while the probes below
  // pin down where the six lie.
  EXPECT_EQ(CountWhere(img, 0xFF0000FFu), 6);
  EXPECT_EQ(img.At(1, 2), 0xFF0000FFu);
  EXPECT_EQ(img.At(3, 3), 0xFF0000FFu);
  EXPECT_EQ(img.At(4, 3), 0xFF000000u);
  EXPECT_EQ(img.At(0, 2), 0xFF000000u);
  EXPECT_EQ(img.At(2, 4), 0xFF000000u);
  EXPECT_EQ(img.At(2, 1), 0xFF000000u);
}

TEST(Render_Raster, BlendModesAndTint) {
  struct Case { const char* what; Color tex; Color tint; BlendMode blend; Color32 want; };
  // Channels work out as source plus what the source's alpha leaves of the blue target: a tint
  // alpha of 0.25 gives red 0.25 * 255 = 64 and blue 0.75 * 255 = 191. Additive keeps all the
  // blue.
  const Case cases[] = {
      {"half alpha over blue", {1, 1, 1, 0.5f}, Color::White(), BlendMode::Alpha, {128, 128, 255, 255}},
      {"tint multiplies", {1, 1, 1, 1}, {1, 0.5f, 0, 1}, BlendMode::Alpha, {255, 128, 0, 255}},
      {"tint alpha fades", {1, 0, 0, 1}, {1, 1, 1, 0.25f}, BlendMode::Alpha, {64, 0, 191, 255}},
      {"additive saturates", {1, 0.5f, 0, 1}, Color::White(), BlendMode::Additive, {255, 128, 255, 255}},
      {"fully transparent leaves the target", {1, 0, 0, 0}, Color::White(), BlendMode::Alpha, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    DrawList l;
    l.Reset(8, 8);
    l.state.blend = c.blend;
    // Covers pixels 2 to 5 both ways, so (3, 3) samples the blend and (0, 0) must keep the exact
    // target colour.
    l.AddQuad(SolidTexture(4, 4, c.tex), {0, 0, 4, 4}, Homography::Translate(2, 2), c.tint);
    Image img = Draw(l, 0xFFFF0000u);  // opaque blue
    Color32 got = PixelAt(img, 3, 3);
    EXPECT_NEAR(got.r, c.want.r, 1) << c.what;
    EXPECT_NEAR(got.g, c.want.g, 1) << c.what;
    EXPECT_NEAR(got.b, c.want.b, 1) << c.what;
    EXPECT_EQ(PixelAt(img, 0, 0), (Color32{0, 0, 255, 255})) << c.what;
  }
}

TEST(Render_Raster, UnscaledCopyKeepsTexelsAndOrigin) {
  DrawList l;
  l.Reset(8, 8);
  // Lands on columns 1 to 4 and rows 3 to 6, counted from the bottom; the probes take its four
  // corners and the first column past its right edge.
  l.AddQuad(QuadrantTexture(4), {0, 0, 4, 4}, Homography::Translate(1, 3));
  Image img = Draw(l);
  EXPECT_EQ(PixelAt(img, 1, 3), (Color32{255, 0, 0, 255}));    // bottom-left texel
  EXPECT_EQ(PixelAt(img, 4, 3), (Color32{0, 255, 0, 255}));    // bottom-right
  EXPECT_EQ(PixelAt(img, 1, 6), (Color32{0, 0, 255, 255}));    // top-left
  EXPECT_EQ(PixelAt(img, 4, 6), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(img, 5, 3), (Color32{0, 0, 0, 255}));
}

TEST(Render_Raster, ScaledNearestAndFlippedQuads) {
  DrawList l;
  l.Reset(8, 8);
  auto tex = QuadrantTexture(2);
  // Each texel becomes a 2 x 2 block. Pixel centre 1.5 maps back to 0.75, in texel 0, and 2.5 maps
  // to 1.25, in texel 1, so the probes at columns 1 and 2 straddle the boundary.
  l.AddQuad(tex, {0, 0, 2, 2}, Homography::RectToRect({0, 0, 2, 2}, {0, 0, 4, 4})).filter = FilterMode::Point;
  // The negative width runs the source leftwards from x = 8, so the quad covers columns 4 to 7 and
  // centre 7.5 maps back to 0.25, in the first texel.
  l.AddQuad(tex, {0, 0, 2, 2}, Homography::RectToRect({0, 0, 2, 2}, {8, 4, -4, 4})).filter = FilterMode::Point;  // mirrored
  Image img = Draw(l);
  EXPECT_EQ(PixelAt(img, 0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(img, 1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(img, 2, 1), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(img, 3, 3), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(img, 7, 4), (Color32{255, 0, 0, 255}));  // mirrored: red on the right
  EXPECT_EQ(PixelAt(img, 4, 4), (Color32{0, 255, 0, 255}));
}

TEST(Render_Raster, ClipRectAndMaskSetsInsideOutside) {
  DrawList l;
  l.Reset(8, 8);
  MaskSet set;
  auto maskTex = SolidTexture(4, 8, Color::White());
  set.shapes.push_back({maskTex, {0, 0, 4, 8}, Homography::Identity(), 0.2f});  // left half
  int32_t m = l.AddMaskSet(set);
  // State applies to commands added after it is set, so each rectangle below takes the mask and
  // clip in force at that moment.
  l.state.mask = m;
  l.AddRect({0, 0, 8, 4}, Color{1, 0, 0, 1});  // bottom rows, inside the mask only
  l.state.maskOutside = true;
  l.AddRect({0, 4, 8, 4}, Color{0, 1, 0, 1});  // top rows, outside the mask only
  l.state = {};
  l.state.hasClip = true;
  // The clip is given as corners, not as a size: x from 6 up to but not including 7, over all
  // eight rows.
  l.state.clip = {6, 0, 7, 8};
  l.AddRect({0, 0, 8, 8}, Color{0, 0, 1, 1});
  Image img = Draw(l);
  EXPECT_EQ(PixelAt(img, 1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(img, 5, 1), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(img, 1, 6), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(img, 5, 6), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(CountWhere(img, 0xFFFF0000u), 8);  // one clipped column
  EXPECT_EQ(PixelAt(img, 6, 3), (Color32{0, 0, 255, 255}));
}

TEST(Render_Raster, MeshSharedEdgeIsDrawnOnce) {
  // Two half-transparent triangles making a square: every pixel blended exactly once.
  DrawList l;
  l.Reset(8, 8);
  Color32 c{255, 255, 255, 128};
  DrawVertex v[4] = {{{1, 1}, {}, c}, {{7, 1}, {}, c}, {{1, 7}, {}, c}, {{7, 7}, {}, c}};
  // The shared edge runs from (7, 1) to (1, 7) and passes exactly through six pixel centres, such
  // as (3.5, 4.5). Blending one of them twice would give about 192 instead of 128, and skipping it
  // would give 0.
  uint32_t tris[6] = {0, 1, 2, 1, 3, 2};
  l.AddMesh(nullptr, v, tris);
  Image img = Draw(l);
  int inside = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      Color32 p = PixelAt(img, x, y);
      bool in = x >= 1 && x < 7 && y >= 1 && y < 7;
      EXPECT_EQ(p.r, in ? 128 : 0) << x << "," << y;
      inside += in;
    }
  EXPECT_EQ(inside, 36);
}

TEST(Render_Raster, ProjectiveIdentityMatchesAffine) {
  auto tex = QuadrantTexture(8);
  DrawList a, b;
  a.Reset(16, 16);
  b.Reset(16, 16);
  Homography h = Homography::Affine(1.5f, 0.3f, 1.0f, -0.2f, 1.2f, 2.0f);
  a.AddQuad(tex, {0, 0, 8, 8}, h);
  Homography p = h;
  // The bottom row becomes 0, 0, 2, so w is 2 everywhere and dividing by it gives back the same
  // points.
  for (float& v : p.m) v *= 2.0f;  // the same map in other homogeneous coordinates
  b.AddQuad(tex, {0, 0, 8, 8}, p);
  Image ia = Draw(a), ib = Draw(b);
  for (size_t i = 0; i < ia.pixels.size(); ++i) {
    Color32 x = UnpackStraight(ia.pixels[i]), y = UnpackStraight(ib.pixels[i]);
    // The bound is on the three channel differences summed, which leaves room for rounding between
    // the two maps. ASSERT stops at the first bad pixel instead of reporting up to 256.
    ASSERT_LE(std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b), 6) << i;
  }
}

TEST(Render_Raster, SameResultOnAnyNumberOfThreads) {
  DrawList l;
  l.Reset(97, 83);
  auto tex = QuadrantTexture(16);
  // The quads are translucent and overlap heavily, so the result depends on command order, and a
  // band that ran the list out of order would show up.
  for (int i = 0; i < 2000; ++i) {
    float a = i * 0.37f;
    l.AddQuad(tex, {0, 0, 16, 16},
              Homography::Affine(std::cos(a) * 2, -std::sin(a) * 2, 10.0f + i % 40 * 2, std::sin(a) * 2, std::cos(a) * 2, 5.0f + i % 40),
              Color{1, 1, 1, 0.6f});
  }
  Image one = Draw(l, 0xFF000000u, 1);
  // With measuring off, sharing depends on the work alone, so the thread counts checked below do
  // not vary with the machine's timing. The one rasterizer is kept so that its reused buffers are
  // tested too.
  Rasterizer r({.threads = 7, .measure = false});
  // Frame after frame (the helpers prepare the commands with the caller).
  for (int frame = 0; frame < 3; ++frame) {
    // A new target each time, since translucent quads drawn over the previous frame would pile up.
    Image many(97, 83, 0xFF000000u);
    r.Draw(l, many);
    EXPECT_EQ(one.pixels, many.pixels) << "frame " << frame;
    EXPECT_EQ(r.lastThreads(), 6);  // the work pays for all seven, but there are six chunks of rows
  }
  // A shared frame after a list that lost commands (and drew some that now
  // draw nothing) shows only what is left.
  l.commands.resize(1200);
  // An empty source makes 400 of the 1200 commands draw nothing. Their slots held drawable
  // commands in the frame before, so anything left in them would show.
  for (size_t i = 0; i < l.commands.size(); i += 3) l.commands[i].source.width = 0;
  Image fewer(97, 83, 0xFF000000u);
  r.Draw(l, fewer);
  EXPECT_EQ(r.lastThreads(), 6);
  EXPECT_EQ(Draw(l, 0xFF000000u, 1).pixels, fewer.pixels);
  // A light frame stays on the calling thread.
  l.commands.resize(3);
  // Only the thread count matters here, so the target is not reset. The remaining quads cover a
  // few thousand pixels, far below the work that pays for a second thread.
  r.Draw(l, fewer);
  EXPECT_EQ(r.lastThreads(), 1);
}

TEST(Render_Raster, TheListsClearFillsItsRectBeforeTheCommands) {
  DrawList l;
  l.Reset(40, 40);
  l.clear = DrawList::Clear{{-5, 10, 30, 90}, 0xFF0000FFu};  // reaches past the target's left and bottom
  const Image clearOnly = Draw(l, 0xFF000000u, 1);
  // Clipped to the target, the rectangle keeps columns 0 to 29 and rows 10 to 39.
  EXPECT_EQ(CountWhere(clearOnly, 0xFF0000FFu), 30 * 30);
  EXPECT_EQ(clearOnly.At(29, 10), 0xFF0000FFu);
  EXPECT_EQ(clearOnly.At(30, 10), 0xFF000000u);
  EXPECT_EQ(clearOnly.At(0, 9), 0xFF000000u);
  l.AddRect({0, 0, 10, 40}, Color::White());
  for (int threads : {1, 4}) {
    Rasterizer r({.threads = threads, .measure = false});
    Image img(40, 40, 0xFF000000u);
    r.Draw(l, img);
    EXPECT_EQ(CountWhere(img, 0xFFFFFFFFu), 10 * 40) << threads;  // drawn over the clear
    // The white rectangle takes columns 0 to 9 of the cleared area, leaving columns 10 to 29 over
    // 30 rows.
    EXPECT_EQ(CountWhere(img, 0xFF0000FFu), 20 * 30) << threads;
  }
  // Reset must drop the clear as well, or a reused list would clear again without being asked.
  l.Reset(40, 40);
  EXPECT_FALSE(l.clear.has_value());
}

TEST(Render_Raster, DegenerateAndBehindCameraCommandsDrawNothing) {
  DrawList l;
  l.Reset(8, 8);
  auto tex = SolidTexture(2, 2, Color::White());
  // Scaling x by 0 flattens the quad to a line, so the map has no inverse to find texels with.
  l.AddQuad(tex, {0, 0, 2, 2}, Homography::Scale(0, 3));                    // singular
  l.AddQuad(tex, {0, 0, 2, 2}, Homography{{1, 0, 0, 0, 1, 0, 0, 0, -1}});    // w < 0
  l.AddQuad(tex, {0, 0, 0, 2}, Homography::Identity());                     // empty source
  l.AddQuad(tex, {0, 0, 2, 2}, Homography::Translate(1e9f, 0));             // far away
  // The rectangle added under this state would cover the whole target, so ignoring the bad index
  // would turn all 64 pixels white.
  l.state.mask = 5;                                                         // no such mask set
  l.AddRect({0, 0, 8, 8}, Color::White());
  Image img = Draw(l);
  EXPECT_EQ(CountWhere(img, 0xFF000000u), 64);
}

}  // namespace
}  // namespace engine
