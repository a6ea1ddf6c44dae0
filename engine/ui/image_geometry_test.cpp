/*
 * Checks the image mesh builders by measuring what they draw instead of comparing vertex lists. A
 * builder fills a fresh UiMesh, then Area sums its surface and Covers asks whether a point lies on
 * it, so a different way of cutting the same shape into quads and triangles still passes. Piece
 * positions and texture regions are compared directly only where the expected pieces are fixed, as
 * in the sliced and linear fills.
 */
#include "engine/ui/image_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::ui {
namespace {

// Adds up quads and triangles as they come, so overlapping pieces count twice and show up as too
// large an area. The absolute value makes the winding of a triangle irrelevant.
float Area(const UiMesh& m) {
  float a = 0;
  for (const UiQuad& q : m.quads) a += q.position.width * q.position.height;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                  r = m.vertices[m.indices[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// A point on a triangle's edge counts as covered. It is inside when its three edge cross products
// have no mixed signs, which holds for either winding.
bool Covers(const UiMesh& m, Vector2 pt) {
  for (const UiQuad& q : m.quads)
    if (q.position.Contains(pt)) return true;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                  c = m.vertices[m.indices[i + 2]].position;
    const auto side = [](Vector2 p, Vector2 q, Vector2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const float d1 = side(a, b, pt), d2 = side(b, c, pt), d3 = side(c, a, pt);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

// 100 units a side and centred on the origin: the full area is 10000, and (position + 50) / 100 is
// the texture coordinate expected at a point.
const Rect kSquare{-50, -50, 100, 100};

TEST(Ui_ImageGeometry, SlicedKeepsCornersAndShrinksBordersThatDoNotFit) {
  SpriteGeometry s{{0, 0, 1, 1}, {30, 30}, {10, 10, 10, 10}};
  UiMesh m;
  BuildSliced(m, {0, 0, 200, 60}, s, Color::White(), 1.0f, true);
  ASSERT_EQ(m.quads.size(), 9u);
  EXPECT_EQ(m.quads[0].position, (Rect{0, 0, 10, 10}));  // the corner keeps its 10 units
  // A 10 pixel border on a 30 pixel sprite takes a third of the texture.
  EXPECT_NEAR(m.quads[0].uv.xMax(), 1.0f / 3.0f, 1e-6f);
  EXPECT_EQ(m.quads[4].position, (Rect{10, 10, 180, 40}));  // the middle stretches
  UiMesh hollow;
  BuildSliced(hollow, {0, 0, 200, 60}, s, Color::White(), 1.0f, false);
  EXPECT_EQ(hollow.quads.size(), 8u);
  UiMesh small;
  // The two side borders need 20 units but only 10 are there. The pieces must stay inside and
  // still tile the whole 10 x 60 = 600, without gaps or overlaps.
  BuildSliced(small, {0, 0, 10, 60}, s, Color::White(), 1.0f, true);
  for (const UiQuad& q : small.quads) EXPECT_LE(q.position.xMax(), 10.0f + 1e-4f);
  EXPECT_NEAR(Area(small), 600.0f, 1e-3f);
  UiMesh doubled;  // two sprite pixels per unit halve the borders
  BuildSliced(doubled, {0, 0, 200, 60}, s, Color::White(), 2.0f, true);
  EXPECT_EQ(doubled.quads[0].position, (Rect{0, 0, 5, 5}));
}

// A quarter of 100 units is 25, so a fill from the right or top starts at 50 - 25 = 25 and its
// texture at 0.75. The texture is cut along with the position, not squeezed into the smaller quad.
TEST(Ui_ImageGeometry, LinearFillCutsPositionAndTexture) {
  SpriteGeometry s;
  struct Case { FillMethod m; int origin; Rect pos; Rect uv; };
  const Case cases[] = {{FillMethod::Horizontal, 0, {-50, -50, 25, 100}, {0, 0, 0.25f, 1}},
                        {FillMethod::Horizontal, 1, {25, -50, 25, 100}, {0.75f, 0, 0.25f, 1}},
                        {FillMethod::Vertical, 0, {-50, -50, 100, 25}, {0, 0, 1, 0.25f}},
                        {FillMethod::Vertical, 1, {-50, 25, 100, 25}, {0, 0.75f, 1, 0.25f}}};
  for (const Case& c : cases) {
    UiMesh m;
    BuildFilled(m, kSquare, s, Color::White(), {c.m, c.origin, 0.25f, true});
    ASSERT_EQ(m.quads.size(), 1u);
    EXPECT_EQ(m.quads[0].position, c.pos);
    EXPECT_NEAR(m.quads[0].uv.x, c.uv.x, 1e-6f);
    EXPECT_NEAR(m.quads[0].uv.yMax(), c.uv.yMax(), 1e-6f);
  }
}

TEST(Ui_ImageGeometry, RadialFillCoversTheSweptShare) {
  SpriteGeometry s;
  struct Case { FillMethod m; int origin; bool cw; float amount; Vector2 in; Vector2 out; };
  const Case cases[] = {
      // 360 from the bottom, clockwise: the first quarter is the bottom-left one.
      {FillMethod::Radial360, 0, true, 0.25f, {-25, -25}, {25, -25}},
      {FillMethod::Radial360, 0, false, 0.25f, {25, -25}, {-25, -25}},
      {FillMethod::Radial360, 2, true, 0.5f, {25, 0}, {-25, 0}},
      // 180 about the bottom edge's middle, clockwise from the left.
      {FillMethod::Radial180, 0, true, 0.5f, {-25, 0}, {25, 0}},
      // 90 about the bottom-left corner, clockwise from the top edge.
      {FillMethod::Radial90, 0, true, 0.5f, {-40, 40}, {40, -40}},
  };
  for (const Case& c : cases) {
    UiMesh m;
    BuildFilled(m, kSquare, s, Color::White(), {c.m, c.origin, c.amount, c.cw});
    // The amounts are chosen so that the sweep ends on a corner or the middle of an edge of the
    // square, where share of angle and share of area agree. The tolerance is 1 in 10000.
    EXPECT_NEAR(Area(m), c.amount * 10000.0f, 1.0f) << int(c.m) << " " << c.amount;
    EXPECT_TRUE(Covers(m, c.in)) << int(c.m);
    EXPECT_FALSE(Covers(m, c.out)) << int(c.m);
    for (const UiVertex& v : m.vertices) {  // texture follows position over the whole square
      EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-5f);
      EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-5f);
    }
  }
  // Includes the empty and the full fill. An eighth of a turn from the middle of the right edge
  // reaches a corner, giving one triangle of 50 x 50 / 2 = 1250.
  for (float a : {0.0f, 0.125f, 0.375f, 0.875f, 1.0f}) {
    UiMesh m;
    BuildFilled(m, kSquare, s, Color::White(), {FillMethod::Radial360, 1, a, true});
    EXPECT_NEAR(Area(m), a * 10000.0f, 1.0f) << a;
  }
}

// A square sprite in 200 x 100 becomes 100 x 100, and the spare 100 units are split by pivot x
// 0.5, so x is 50. In the second case the spare height is 150 and pivot y 1 puts it all below.
TEST(Ui_ImageGeometry, PreserveAspectFitsInsideByPivot) {
  const Rect r = PreserveAspect({0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f});
  EXPECT_EQ(r, (Rect{50, 0, 100, 100}));
  EXPECT_EQ(PreserveAspect({0, 0, 100, 200}, {100, 50}, {0, 1}), (Rect{0, 150, 100, 50}));
}

}  // namespace
}  // namespace engine::ui
