// Golden images: small scenes drawn through cameras, compared with PNGs in
// testdata/golden within a few levels a channel. QV_UPDATE_GOLDEN=1 rewrites them
// (look at every changed image before committing it).
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/test_support/render_test_util.h"

namespace engine {
namespace {

using testing::MatchesGolden;
using testing::QuadrantTexture;
using testing::SolidSprite;
using testing::SolidTexture;

class Render_Golden : public testing::RenderFixture {};

// A ring texture: opaque disc with a transparent middle (soft edges).
std::shared_ptr<Texture2D> DiscTexture(int n, float inner) {
  // Distance r is 1 at one pixel inside the texture's edge, and both edges ramp over r = 2 / n.
  // For n = 32 the disc reaches 15 pixels from the centre and is fully opaque up to r = 0.9375. An
  // inner of 0.5 leaves a clear hole that is opaque again from r = 0.5625. An inner of 0 still
  // dips to about 0.75 alpha in the four middle pixels, where r is 0.047.
  auto t = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f, r = std::sqrt(dx * dx + dy * dy) / (n / 2.0f - 1.0f);
      float a = Mathf::Clamp01((1.0f - r) * n / 2.0f) * Mathf::Clamp01((r - inner) * n / 2.0f);
      t->SetPixel(x, y, {1, 1, 1, a});
    }
  t->Apply();
  return t;
}

// The centred pivot makes a sprite's position its middle, and at the default ppu one texel is one
// world unit, so the coordinates in the tests can be read as pixels of the art.
std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<Texture2D> t, float ppu = 1.0f, Vector4 border = {}) {
  return Sprite::Create(t, {0, 0, float(t->width()), float(t->height())}, {0.5f, 0.5f}, ppu, 0, SpriteMeshType::FullRect, border);
}

TEST_F(Render_Golden, SortingOrderLayersAndGroups) {
  MakeCamera();
  MakeSprite("red", SolidSprite(24, 24, {1, 0, 0, 1}), {-12, 8, 0}, 5);
  // Green's order is lower than blue's, so the result depends on layers being compared before
  // orders.
  MakeSprite("green", SolidSprite(24, 24, {0, 1, 0, 1}), {-4, 0, 0}, 2)->SetSortingLayerName("Front");
  MakeSprite("blue", SolidSprite(24, 24, {0, 0, 1, 1}), {4, -8, 0}, 10)->SetSortingLayerName("Back");
  // A group drawn as one at order 3: its members' own orders only sort inside it.
  GameObject* group = GameObject::Create("group");
  group->AddComponent<SortingGroup>()->SetSortingOrder(3);
  auto* a = MakeSprite("yellow", SolidSprite(20, 20, {1, 1, 0, 1}), {8, 12, 0}, 100);
  auto* b = MakeSprite("magenta", SolidSprite(20, 20, {1, 0, 1, 1}), {14, 6, 0}, -100);
  a->transform()->SetParent(group->transform());
  b->transform()->SetParent(group->transform());
  // Order 4 lies between the group's 3 and yellow's own 100, and white overlaps yellow from (8, 8)
  // to (18, 22), so that patch shows which of yellow's two orders counted.
  MakeSprite("white", SolidSprite(16, 16, Color::White()), {16, 16, 0}, 4);
  // Same order: the one farther from the camera is drawn first.
  MakeSprite("near", SolidSprite(12, 12, {0, 1, 1, 1}), {-20, -20, -1}, 0);
  // Near was made first, so drawing in creation order would put this one on top instead. The two
  // overlap between x -22 and -14.
  MakeSprite("far", SolidSprite(12, 12, {1, 0.5f, 0, 1}), {-16, -16, 1}, 0);
  EXPECT_TRUE(MatchesGolden(DrawFrame(), "sorting"));
  // A group added at run time pulls its member under the red sprite.
  GameObject* late = GameObject::Create("late");
  late->AddComponent<SortingGroup>()->SetSortingOrder(-1);
  // Cyan's own order of 50 would beat red's 5; the group's -1 has to replace it in a scene that
  // has already been drawn once.
  MakeSprite("cyan", SolidSprite(16, 16, {0, 1, 1, 1}), {-14, 14, 0}, 50)->transform()->SetParent(late->transform());
  EXPECT_TRUE(MatchesGolden(DrawFrame(), "sorting_runtime_group"));
}

TEST_F(Render_Golden, AlphaBlendingAndTint) {
  MakeCamera(32, {0.2f, 0.2f, 0.2f, 1});
  MakeSprite("back", SolidSprite(40, 20, Color::White()), {0, 10, 0}, 0);
  // Transparency comes from the texture here, from the tint in "faded" and from the tint over a
  // multicoloured texture in "tinted", so both sources of alpha are blended.
  MakeSprite("half", SolidSprite(30, 30, {1, 0, 0, 0.5f}), {-8, 0, 0}, 1);
  MakeSprite("tinted", WholeSprite(QuadrantTexture(16)), {14, -14, 0}, 2)->SetColor({1, 1, 0.5f, 0.75f});
  MakeSprite("faded", SolidSprite(20, 20, {0, 0, 1, 1}), {-16, -18, 0}, 3)->SetColor({1, 1, 1, 0.3f});
  EXPECT_TRUE(MatchesGolden(DrawFrame(), "alpha_tint"));
}

TEST_F(Render_Golden, RotationScaleAndFlip) {
  MakeCamera();
  auto* r = MakeSprite("rotated", WholeSprite(QuadrantTexture(16)), {-12, 10, 0});
  r->transform()->SetEulerAngles({0, 0, 30});
  r->transform()->SetLocalScale({1.5f, 1.5f, 1});
  auto* f = MakeSprite("flipped", WholeSprite(QuadrantTexture(16)), {14, 12, 0});
  f->SetFlipX(true);
  auto* s = MakeSprite("squashed", WholeSprite(QuadrantTexture(16)), {0, -16, 0});
  // The scale applies before the rotation whatever the order of the setters: a 48 x 12 rectangle
  // is tilted by 10 degrees, not sheared.
  s->transform()->SetLocalScale({3.0f, 0.75f, 1});
  s->transform()->SetEulerAngles({0, 0, -10});
  EXPECT_TRUE(MatchesGolden(DrawFrame(), "rotation_scale"));
}

TEST_F(Render_Golden, SlicedSprite) {
  MakeCamera(32, {0.1f, 0.1f, 0.3f, 1});
  // 12 x 12 frame: 4-pixel red corners, green edges, white middle.
  auto t = std::make_shared<Texture2D>(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Columns and rows 0 to 3 and 8 to 11 are border. Both flags make a corner, one an edge and
      // neither the middle, matching the border of 4 given to the sprite below.
      bool ex = x < 4 || x >= 8, ey = y < 4 || y >= 8;
      t->SetPixel(x, y, ex && ey ? Color{1, 0, 0, 1} : (ex || ey ? Color{0, 1, 0, 1} : Color::White()));
    }
  t->Apply();
  t->SetFilterMode(FilterMode::Point);
  auto sprite = WholeSprite(t, 1.0f, {4, 4, 4, 4});
  auto* wide = MakeSprite("wide", sprite, {0, 12, 0});
  wide->SetDrawMode(SpriteDrawMode::Sliced);
  // Corners stay 4 units wide, so the stretched middle is 56 - 8 = 48 by 24 - 8 = 16.
  wide->SetSize({56, 24});
  auto* small = MakeSprite("small", sprite, {-20, -16, 0});
  small->SetDrawMode(SpriteDrawMode::Sliced);
  // The side borders need 4 + 4 = 8 units and have 6.
  small->SetSize({6, 20});  // narrower than both borders: they shrink together
  // Without slicing the borders scale with the rest, so these corners come out 8 units wide.
  MakeSprite("simple", sprite, {12, -16, 0})->transform()->SetLocalScale({2, 2, 1});
  EXPECT_TRUE(MatchesGolden(DrawFrame(), "sliced"));
}

TEST_F(Render_Golden, SpriteMasksInsideAndOutside) {
  MakeCamera(32, {0.15f, 0.15f, 0.15f, 1});
  GameObject* maskGo = GameObject::Create("mask");
  maskGo->transform()->SetPosition({-8, 0, 0});
  // The disc reaches 19 units from (-8, 0). It cuts the corners off "inside" and bites into
  // "outside", while "plain" has no mask interaction.
  maskGo->AddComponent<SpriteMask>()->SetSprite(WholeSprite(DiscTexture(40, 0.0f)));
  auto* inside = MakeSprite("inside", WholeSprite(QuadrantTexture(32)), {-16, 8, 0}, 1);
  inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  auto* outside = MakeSprite("outside", SolidSprite(40, 24, {1, 1, 0, 1}), {8, -14, 0}, 2);
  outside->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  MakeSprite("plain", SolidSprite(10, 10, {0, 1, 1, 1}), {22, 20, 0}, 3);
  // A mask inside a sorting group acts only on that group's members.
  GameObject* group = GameObject::Create("group");
  group->transform()->SetPosition({20, 16, 0});
  group->AddComponent<SortingGroup>()->SetSortingOrder(4);
  GameObject* gm = GameObject::Create("groupMask");
  // False keeps the local position, so the mask moves to the group's (20, 16). The member below is
  // placed in world space first and parented afterwards.
  gm->transform()->SetParent(group->transform(), false);
  // An 8 x 20 mask crossing a 20 x 8 member leaves an 8 x 8 square. The large disc does not reach
  // the member, so it cannot be what reveals it.
  gm->AddComponent<SpriteMask>()->SetSprite(SolidSprite(8, 20, Color::White()));
  auto* member = MakeSprite("member", SolidSprite(20, 8, {1, 0, 1, 1}), {20, 16, 0}, 0);
  member->transform()->SetParent(group->transform());
  member->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  EXPECT_TRUE(MatchesGolden(DrawFrame(), "masks"));
}

TEST_F(Render_Golden, FillColourAlphaMaskAndFocusMask) {
  MakeCamera(32, {0.2f, 0.4f, 0.2f, 1});
  auto* fill = MakeSprite("fill", WholeSprite(QuadrantTexture(20)), {-18, 18, 0});
  MaterialPropertyBlock fb;
  fb.SetColor("_FillColor", {1, 0, 1, 1});
  // At 0.5 each colour moves halfway to magenta: pure green would become (0.5, 0.5, 0.5).
  fb.SetFloat("_FillPhase", 0.5f);
  fill->SetPropertyBlock(fb);
  // Alpha mask: a disc mask texture over a 24 x 24 square of world space at (12, 12).
  auto* masked = MakeSprite("masked", SolidSprite(30, 30, {1, 0.6f, 0, 1}), {12, 12, 0});
  MaterialPropertyBlock mb;
  mb.SetFloat("_Enabled", 1);
  mb.SetTexture("_AlphaTex", DiscTexture(32, 0.5f));
  mb.SetVector("_AlphaTex_ST", {1, 1, 0, 0});
  // The inverse takes world space to the mask's own square: x = 24 becomes (24 - 12) / 24 = 0.5
  // and x = 0 becomes -0.5. The sprite is 30 units wide, so 3 units on each side fall beyond the
  // mask.
  mb.SetMatrix("_WorldToMask", Matrix4x4::TRS({12, 12, 0}, Quaternion::Identity(), {24, 24, 1}).Inverse());
  masked->SetPropertyBlock(mb);
  // Focus: a full-screen white sheet with a hole at (0.3, 0.25) of the screen.
  auto* sheet = MakeSprite("focus", SolidSprite(64, 64, {1, 1, 1, 0.8f}), {0, 0, 0}, 10);
  auto mat = std::make_shared<Material>("ScreenEffect/Focus");
  mat->SetVector("_MaskPosition", {0.3f, 0.25f, 0, 0});
  mat->SetFloat("_Scale", 0.5f);
  mat->SetTexture("_MaskTex", DiscTexture(32, 0.0f));
  // This effect takes its parameters from a shared material, where the two sprites above use
  // property blocks, so both routes are drawn.
  sheet->SetSharedMaterial(mat);
  EXPECT_TRUE(MatchesGolden(DrawFrame(), "effects"));
}

TEST_F(Render_Golden, LineRenderer) {
  MakeCamera(32, Color::Black());
  GameObject* go = GameObject::Create("line");
  auto* line = go->AddComponent<LineRenderer>();
  // Sharp turns with growing width exercise the joints, and alpha falling to 0.5 lets segments
  // that overlap near the end show up as doubly blended patches.
  line->SetPositions({{-26, -20, 0}, {-10, 20, 0}, {6, -20, 0}, {24, 16, 0}});
  line->SetStartWidth(2);
  line->SetEndWidth(8);
  line->SetStartColor({1, 0, 0, 1});
  line->SetEndColor({0, 0.5f, 1, 0.5f});
  GameObject* local = GameObject::Create("local");
  local->transform()->SetPosition({0, 24, 0});
  auto* l2 = local->AddComponent<LineRenderer>();
  // The points now follow the object to y = 24; read as world positions they would cross the
  // middle of the frame.
  l2->SetUseWorldSpace(false);
  l2->SetPositions({{-20, 0, 0}, {20, 0, 0}});
  l2->SetStartWidth(3);
  l2->SetEndWidth(3);
  EXPECT_TRUE(MatchesGolden(DrawFrame(), "line"));
}

TEST_F(Render_Golden, PerspectiveCameraAndTurnedSprite) {
  Camera* cam = MakeCamera();
  cam->SetOrthographic(false);
  cam->transform()->SetPosition({0, 0, -100});
  // The framing of an orthographic size of 32 at distance 100: 2 atan(32 / 100).
  cam->SetFieldOfView(2.0f * std::atan(32.0f / 100.0f) * Mathf::Rad2Deg);
  auto* flat = MakeSprite("flat", WholeSprite(QuadrantTexture(16)), {-16, 14, 0});
  flat->transform()->SetLocalScale({1.5f, 1.5f, 1});
  auto* turned = MakeSprite("turned", WholeSprite(QuadrantTexture(16)), {12, 0, 0});
  // The card is 40 units wide, so its side edges end up about 17 units nearer and farther than its
  // centre. That difference in distance needs a projective transform; an affine one would keep its
  // outline a parallelogram.
  turned->transform()->SetEulerAngles({0, 60, 0});
  turned->transform()->SetLocalScale({2.5f, 2.5f, 1});
  auto* back = MakeSprite("back", WholeSprite(QuadrantTexture(16)), {-14, -16, 0});
  // Beyond 90 degrees the back faces the camera, so the sprite must appear mirrored and not be
  // culled.
  back->transform()->SetEulerAngles({0, 150, 0});
  EXPECT_TRUE(MatchesGolden(DrawFrame(), "turned_card_3d"));
}

}  // namespace
}  // namespace engine
