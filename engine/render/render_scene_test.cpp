// Scenes to draw lists (no pixels): sorting, culling, masks, cameras, and the
// frame; plus camera conversions and the trail's points over time.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/test_support/render_test_util.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

using testing::SolidSprite;

// Identifies draw commands by colour, since a command carries no name. Name() builds the
// rank-to-name table from one draw list and Order() reads it for a later one, so the scene must
// not change between the two calls.
class Render_Scene : public testing::RenderFixture {
 protected:
  Render_Scene() : RenderFixture(1280, 720) {}

  // The names of the renderers in drawing order.
  std::vector<std::string> Order(Camera& cam) {
    DrawList l;
    render_->BuildDrawList(cam, 1280, 720, l);
    std::vector<std::string> names;
    // Indexes without a bounds check, so Name() has to run first and fill the table.
    for (const DrawCommand& c : l.commands) names.push_back(byOrder_[c.order]);
    return names;
  }
  void Name(const std::vector<SpriteRenderer*>& all) {
    // After sorting, a command's order is the renderer's rank; map ranks back to names.
    byOrder_.clear();
    DrawList l;
    // Builds through the main camera, so a test must create one before calling Name().
    render_->BuildDrawList(*Camera::main(), 1280, 720, l);
    byOrder_.resize(l.commands.size() + 1);
    for (SpriteRenderer* r : all)
      for (const DrawCommand& c : l.commands)
        if (c.color == r->color()) byOrder_[c.order] = r->name();
  }
  // Ids must differ within a test because Name() matches on the colour; id 1 gives a red of 0.01.
  SpriteRenderer* Tagged(const std::string& name, float id, Vector3 pos, int order) {
    auto* r = MakeSprite(name, SolidSprite(10, 10, Color::White()), pos, order);
    r->SetColor({id / 100.0f, 1, 1, 1});  // a colour that identifies the command
    return r;
  }
  std::vector<std::string> byOrder_;
};

TEST_F(Render_Scene, SortsByGroupLayerOrderDistanceThenHierarchy) {
  Camera* cam = MakeCamera(3.6f);
  std::vector<SpriteRenderer*> all{
      Tagged("front-layer", 1, {}, -50), Tagged("order2", 2, {}, 2), Tagged("order1-far", 3, {0, 0, 5}, 1),
      Tagged("order1-near", 4, {0, 0, -5}, 1), Tagged("tie-a", 5, {}, 0), Tagged("tie-b", 6, {}, 0),
      Tagged("back-layer", 7, {}, 99)};
  // The orders pull against the layers on purpose: -50 on the front layer must still draw last and
  // 99 on the back layer first, which shows that layer outranks order.
  all[0]->SetSortingLayerName("Front");
  all[6]->SetSortingLayerName("Back");
  GameObject* g = GameObject::Create("group");
  g->AddComponent<SortingGroup>()->SetSortingOrder(1);
  // The camera sits at z = -10, so the depths are 20 for the group, 15 for order1-far and 5 for
  // order1-near. At equal order the farther one draws first, hence the group leads.
  g->transform()->SetPosition({0, 0, 10});  // farther than both order-1 sprites
  // Orders 100 and -100 count only inside the group; against outside sprites the group's own order
  // 1 decides, so neither sprite leaves the group's place in the list.
  auto* inner = Tagged("group-inner-high", 8, {}, 100);
  auto* inner2 = Tagged("group-inner-low", 9, {}, -100);
  inner->transform()->SetParent(g->transform());
  inner2->transform()->SetParent(g->transform());
  all.push_back(inner);
  all.push_back(inner2);
  Name(all);
  EXPECT_EQ(Order(*cam), (std::vector<std::string>{"back-layer", "tie-a", "tie-b", "group-inner-low", "group-inner-high",
                                                   "order1-far", "order1-near", "order2", "front-layer"}));
}

TEST_F(Render_Scene, CullingMaskInactiveDisabledAndDestroyedRenderersAreSkipped) {
  Camera* cam = MakeCamera(3.6f);
  // Clears bit 5 alone, so objects on layer 5 are culled and the other layers stay visible.
  cam->SetCullingMask(~(1 << 5));
  Tagged("shown", 1, {}, 0);
  Tagged("culled", 2, {}, 0)->gameObject()->SetLayer(5);
  Tagged("inactive", 3, {}, 0)->gameObject()->SetActive(false);
  Tagged("disabled", 4, {}, 0)->SetEnabled(false);
  Destroy(Tagged("destroyed", 5, {}, 0)->gameObject());
  DrawList l;
  render_->BuildDrawList(*cam, 1280, 720, l);
  ASSERT_EQ(l.commands.size(), 1u);
  // A red of 0.01 is id 1, proving that the one surviving command belongs to "shown".
  EXPECT_FLOAT_EQ(l.commands[0].color.r, 0.01f);
}

TEST_F(Render_Scene, InsideMaskWithoutAnyMaskIsHiddenOutsideIsPlain) {
  Camera* cam = MakeCamera(3.6f);
  Tagged("inside", 1, {}, 0)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  Tagged("outside", 2, {}, 0)->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  DrawList l;
  render_->BuildDrawList(*cam, 1280, 720, l);
  ASSERT_EQ(l.commands.size(), 1u);
  EXPECT_EQ(l.commands[0].mask, -1);
  // A custom range acts only between its back (exclusive) and front (inclusive) orders.
  GameObject* mg = GameObject::Create("mask");
  auto* mask = mg->AddComponent<SpriteMask>();
  mask->SetSprite(SolidSprite(4, 4, Color::White()));
  mask->SetIsCustomRangeActive(true);
  mask->SetBackSortingOrder(0);
  mask->SetFrontSortingOrder(5);
  // Order 5 equals the front bound, which is inclusive, so the mask acts and the sprite is drawn
  // masked.
  Tagged("in-range", 3, {}, 5)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  // Order 0 equals the back bound, which is exclusive. No mask acts on the sprite, and one visible
  // only inside a mask is then not drawn.
  Tagged("below-range", 4, {}, 0)->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  render_->BuildDrawList(*cam, 1280, 720, l);
  int masked = 0;
  for (const DrawCommand& c : l.commands) masked += c.mask >= 0;
  EXPECT_EQ(l.commands.size(), 2u);  // "outside" plain, "in-range" masked; "inside" and "below-range" hidden
  EXPECT_EQ(masked, 1);
  EXPECT_EQ(l.masks.size(), 1u);
}

TEST_F(Render_Scene, CamerasDrawInDepthOrderIntoTheirViewports) {
  Camera* back = MakeCamera(3.6f, {1, 0, 0, 1});
  back->SetDepth(-1);
  GameObject* go = GameObject::Create("UICamera");
  Camera* front = go->AddComponent<Camera>();
  // The viewport spans x = 320 to 960 of 1280, so the samples below at 100 and 1200 fall in the
  // bars and show the back camera's red, while 640 shows blue.
  front->SetRect({0.25f, 0.0f, 0.5f, 1.0f});  // bars left and right
  front->SetBackgroundColor({0, 0, 1, 1});
  front->SetDepth(5);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, front}));
  EXPECT_EQ(Camera::main(), back);
  const Image& f = DrawFrame();
  EXPECT_EQ(f.At(100, 360), PackPremultiplied(Color{1, 0, 0, 1}));
  EXPECT_EQ(f.At(640, 360), PackPremultiplied(Color{0, 0, 1, 1}));
  EXPECT_EQ(f.At(1200, 10), PackPremultiplied(Color{1, 0, 0, 1}));
  EXPECT_EQ(front->pixelRect(), (Rect{320, 0, 640, 720}));
}

TEST_F(Render_Scene, TheFrameIsBlackWhereNoCameraClears) {
  Camera* cam = MakeCamera(3.6f, {1, 0, 0, 1});
  // Fills the whole frame with red first, so that stale pixels would show up in the bars once the
  // viewport shrinks.
  EXPECT_EQ(DrawFrame().At(100, 360), PackPremultiplied(Color{1, 0, 0, 1}));  // it alone clears the frame
  cam->SetRect({0.25f, 0.0f, 0.5f, 1.0f});
  const Image& f = DrawFrame();
  EXPECT_EQ(f.At(100, 360), 0xFF000000u);  // last frame's red is gone from the bars
  EXPECT_EQ(f.At(640, 360), PackPremultiplied(Color{1, 0, 0, 1}));
  cam->SetRect({0, 0, 1, 1});
  // With no clearing at all, the frame must still start black instead of keeping the red drawn
  // just before.
  cam->SetClearFlags(CameraClearFlags::Nothing);
  EXPECT_EQ(DrawFrame().At(640, 360), 0xFF000000u);
}

TEST_F(Render_Scene, OrthographicConversionsAndRays) {
  Camera* cam = MakeCamera(3.6f);  // 16:9, the design framing: 6.4 x 3.6 half extents
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
  // The top right pixel maps to the half extents, 3.6 * 1280 / 720 = 6.4 across and 3.6 up. The z
  // of 10 is the distance from the camera at z = -10, giving world z = 0.
  Vector3 w = cam->ScreenToWorldPoint({1280, 720, 10});
  EXPECT_NEAR(w.x, 6.4f, 1e-4f);
  EXPECT_NEAR(w.y, 3.6f, 1e-4f);
  EXPECT_NEAR(w.z, 0.0f, 1e-4f);
  // Half the extent to the left gives 640 - 320 = 320, and half the extent up gives 360 + 180 =
  // 540.
  Vector3 s = cam->WorldToScreenPoint({-3.2f, 1.8f, 0});
  EXPECT_NEAR(s.x, 320, 1e-3f);
  EXPECT_NEAR(s.y, 540, 1e-3f);
  EXPECT_NEAR(s.z, 10, 1e-4f);
  Ray r = cam->ScreenPointToRay({640, 360, 0});
  // The ray begins on the near plane, not at the camera's position.
  EXPECT_NEAR(r.origin.z, -10 + cam->nearClipPlane(), 1e-4f);
  EXPECT_EQ(r.direction, (Vector3{0, 0, 1}));
  // A viewport with bars: the same world span fills only the viewport.
  cam->SetRect({0.1f, 0, 0.8f, 1});
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 640, 1e-3f);
  // The viewport covers x = 128 to 1152, so pixel 128 is its left edge. Its aspect of 1024 / 720
  // gives a half width of 5.12 instead of 6.4.
  EXPECT_NEAR(cam->ScreenToWorldPoint({128, 0, 10}).x, -3.6f * 1024.0f / 720.0f, 1e-3f);
  EXPECT_EQ(Screen::width(), 1280);
  render_->SetScreenSize(1000, 700);
  EXPECT_EQ(Screen::height(), 700);
}

TEST_F(Render_Scene, PerspectiveRaysPassThroughThePoint) {
  Camera* cam = MakeCamera();
  cam->SetOrthographic(false);
  cam->SetFieldOfView(60);
  Vector3 target{1.5f, -0.75f, 4.0f};
  Vector3 s = cam->WorldToScreenPoint(target);
  // Depth is measured along the forward axis: 4 - (-10) = 14.
  EXPECT_NEAR(s.z, 14.0f, 1e-4f);
  Vector3 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(Vector3::Distance(back, target), 0.0f, 1e-3f);
  Ray r = cam->ScreenPointToRay(s);
  Vector3 toTarget = (target - r.origin).Normalized();
  // A dot product of 1 between unit vectors means the ray points straight at the target.
  EXPECT_NEAR(Vector3::Dot(toTarget, r.direction), 1.0f, 1e-5f);
  // Changing the field of view every frame changes the framing at once.
  cam->SetFieldOfView(30);
  // A narrower field of view magnifies the image, pushing an off-centre point farther from the
  // middle column at 640.
  EXPECT_GT(std::fabs(cam->WorldToScreenPoint(target).x - 640), std::fabs(s.x - 640));
}

TEST_F(Render_Scene, VisibleFlagAndFailingRendererIsolated) {
  // Throws whenever it is asked for draws, to show that one failing renderer neither stops the
  // frame nor hides the others.
  struct Thrower : Renderer {
    void AppendDraws(const RenderView&, DrawList&) override { throw std::runtime_error("boom"); }
  };
  MakeCamera(3.6f);
  auto* shown = Tagged("shown", 1, {}, 0);
  // At x = 100 the sprite lies far beyond the 6.4 half width of the view.
  auto* hidden = Tagged("hidden", 2, {100, 0, 0}, 0);
  GameObject::Create("thrower")->AddComponent<Thrower>();
  LogCapture log;
  DrawFrame();
  // The second frame fails in the same way, yet the count below stays at 1 because the failure is
  // logged once, not per frame.
  DrawFrame();
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_EQ(log.Count("failed to draw: boom"), 1);
  // The flag is checked after another frame, since drawing is what updates it.
  shown->SetEnabled(false);
  DrawFrame();
  EXPECT_FALSE(shown->isVisible());
}

TEST_F(Render_Scene, TrailLaysPointsAndDropsOldOnes) {
  MakeCamera(3.6f);
  GameObject* go = GameObject::Create("trail");
  auto* trail = go->AddComponent<TrailRenderer>();
  // Ending between two 0.1 s steps keeps the cutoff off a frame time: at 1.0 s it is 0.45 s, clear
  // of the points laid at 0.4 and 0.5.
  trail->SetTime(0.55f);
  trail->SetMinVertexDistance(0.1f);
  for (int i = 0; i < 10; ++i) {
    // Each step after the first moves 0.2, above the 0.1 minimum distance, so it lays a point; the
    // last one is at 9 * 0.2 = 1.8.
    go->transform()->SetPosition({i * 0.2f, 0, 0});
    engine_->RunFrame(0.1f);
  }
  // Points laid in the last 0.55 s: the frames at 0.5 .. 1.0 s (one point each).
  EXPECT_EQ(trail->positionCount(), 6);
  EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).x, 1.8f, 1e-5f);
  // The cutoff moves only to 0.46 s, so the point from 0.5 s also survives and the count holds.
  engine_->RunFrame(0.01f);  // not moved: no new point
  EXPECT_EQ(trail->positionCount(), 6);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  LineRenderer* line = go->AddComponent<LineRenderer>();
  LogCapture log;
  // No positions were set on this line, so index 3 does not exist; the call must log that and
  // return normally.
  line->SetPosition(3, {});
  EXPECT_TRUE(log.Contains("out of range"));
}

}  // namespace
}  // namespace engine
