// DrawList: pixel bounds of commands, the textures a list keeps alive and the
// effects its commands name.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// The first case spans x 1.5 to 4.5 and y 2.25 to 3.0. Minimums round down and maximums round up,
// giving columns 1 to 4 and just row 2: a top edge lying exactly on 3 adds no row. The edges of
// billions exceed the int range, so they must be limited before any conversion to int.
TEST(Render_DrawList, BoundsCoverThePixelsTouchedAndNothingFarOutside) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Rect pixels;
    ClipRect want;
  } cases[] = {
      {"fractional edges widen to whole pixels", {1.5f, 2.25f, 3.0f, 0.75f}, {1, 2, 5, 3}},
      {"left of and below the target are cut off", {-2.5f, -1.0f, 5.7f, 1.5f}, {0, 0, 4, 1}},
      {"far right of the target", {3e9f, 2.0f, 1e9f, 2.0f}, {}},
      {"far left of the target", {-4e9f, 2.0f, 1e9f, 2.0f}, {}},
      {"far above the target", {2.0f, 5e9f, 2.0f, 1e9f}, {}},
      {"far across the whole target", {-1e10f, -1e10f, 2e10f, 2e10f}, {0, 0, 10, 10}},
      {"not a number", {nan, 1.0f, 2.0f, 2.0f}, {}},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.Reset(10, 10);
    const DrawCommand& cmd = list.AddRect(c.pixels, Color::White());
    // An invisible command must give the all-zero rectangle, since == compares the four edges and
    // not emptiness.
    EXPECT_EQ(list.Bounds(cmd), c.want) << c.what;
  }
}

TEST(Render_DrawList, KeepsEachTextureAliveUntilResetHoldingItAboutOnce) {
  auto a = std::make_shared<Texture2D>(2, 2), b = std::make_shared<Texture2D>(2, 2);
  const Texture* pa = a.get();
  const Texture* pb = b.get();
  std::weak_ptr<Texture2D> wa = a, wb = b;
  DrawList list;
  list.Reset(8, 8);
  // Alternating the two textures means that remembering just the last one used would hold ten
  // entries, not two.
  for (int i = 0; i < 10; ++i) list.AddQuad(i % 2 ? b : a, {0, 0, 2, 2}, Homography::Identity());
  a.reset();
  b.reset();
  ASSERT_FALSE(wa.expired());
  ASSERT_FALSE(wb.expired());
  EXPECT_EQ(list.textures.size(), 2u);
  for (size_t i = 0; i < list.commands.size(); ++i) EXPECT_EQ(list.commands[i].texture, i % 2 ? pb : pa);
  list.Reset(8, 8);
  EXPECT_TRUE(wa.expired());
  EXPECT_TRUE(wb.expired());
  // A texture made at a freed one's address after the reset is held again.
  auto c = std::make_shared<Texture2D>(2, 2);
  // Reset has to forget the remembered addresses along with the textures. Otherwise a new texture
  // at an old address would pass for one already held and expire at the c.reset() below.
  std::weak_ptr<Texture2D> wc = c;
  list.AddQuad(c, {0, 0, 2, 2}, Homography::Identity());
  c.reset();
  EXPECT_FALSE(wc.expired());
}

TEST(Render_DrawList, CommandsOfOneEffectShareItsEntry) {
  DrawList list;
  list.Reset(8, 8);
  list.AddRect({0, 0, 1, 1}, Color::White());
  list.state.effect.kind = DrawEffect::FillColor;
  list.state.effect.fillPhase = 0.5f;
  list.AddRect({0, 0, 1, 1}, Color::White());
  list.AddRect({0, 0, 1, 1}, Color::White());
  // Changing the state must start a second entry and leave the first alone, as the two commands
  // before it still read phase 0.5 from there.
  list.state.effect.fillPhase = 1.0f;
  list.AddRect({0, 0, 1, 1}, Color::White());
  const auto& c = list.commands;
  EXPECT_EQ(list.Effect(c[0]), nullptr);
  ASSERT_NE(list.Effect(c[1]), nullptr);
  EXPECT_EQ(list.Effect(c[1]), list.Effect(c[2]));
  EXPECT_EQ(list.Effect(c[1])->fillPhase, 0.5f);
  ASSERT_NE(list.Effect(c[3]), nullptr);
  EXPECT_EQ(list.Effect(c[3])->fillPhase, 1.0f);
  EXPECT_EQ(list.effects.size(), 2u);
}

}  // namespace
}  // namespace engine
