/*
 * Checks where rect transforms place their rectangles and how a canvas is scaled, by comparing
 * sizes, offsets and corners with numbers worked out by hand. The geometry tests read results
 * without running a frame after the setters, so a parent's change must already show in its
 * children, while the scaled canvas test calls Frame before it reads. Expected world corners are
 * pixels of a 320 by 240 screen.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class Ui_RectTransform : public testing_support::UiFixture {};

TEST_F(Ui_RectTransform, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  RectTransform* parent = Ui("Parent", {-100, -50, 200, 100});
  RectTransform* child = Ui("Child", {0, 0, 10, 10}, parent);
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});  // stretched: size = parent size + sizeDelta
  child->SetPivot({0.5f, 0.5f});
  child->SetSizeDelta({-20, -10});
  child->SetAnchoredPosition({5, 0});
  // The size is (200 - 20, 100 - 10), and the centred pivot puts the local minimum at minus half
  // of it.
  EXPECT_EQ(child->rect(), (Rect{-90, -45, 180, 90}));
  // offsetMin is the anchored position less pivot times sizeDelta, (5 + 10, 0 + 5); offsetMax adds
  // the remaining half instead, (5 - 10, 0 - 5).
  EXPECT_EQ(child->offsetMin(), Vector2(15, 5));
  EXPECT_EQ(child->offsetMax(), Vector2(-5, -5));
  Vector3 corners[4];
  child->GetWorldCorners(corners);
  // The parent's pivot (0, 0) sits at canvas (-100, -50); the canvas centre is the screen centre.
  EXPECT_EQ(corners[0], Vector3(160 - 100 + 15, 120 - 50 + 5, 0));
  child->SetOffsetMin({0, 0});
  child->SetOffsetMax({0, 0});
  EXPECT_EQ(child->rect().size(), Vector2(200, 100));
  EXPECT_EQ(child->anchoredPosition(), Vector2(0, 0));
}

TEST_F(Ui_RectTransform, ParentResizeMovesAndStretchesChildren) {
  RectTransform* parent = Ui("Parent", {0, 0, 100, 100});
  RectTransform* corner = Ui("Corner", {0, 0, 10, 10}, parent);
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetAnchoredPosition({-10, -10});
  RectTransform* fill = Ui("Fill", {0, 0, 0, 0}, parent);
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({1, 1});
  fill->SetSizeDelta({0, 0});
  parent->SetSizeDelta({300, 50});
  // The top-right anchor goes from (100, 100) to (300, 50) with the parent, and the anchored (-10,
  // -10) is added to it.
  EXPECT_EQ(corner->localPosition(), Vector3(290, 40, 0));
  EXPECT_EQ(fill->rect().size(), Vector2(300, 50));
}

TEST_F(Ui_RectTransform, OutsideWritesBecomeTheAnchoredPosition) {
  RectTransform* a = Ui("A", {0, 0, 50, 50});
  RectTransform* b = Ui("B", {100, 0, 50, 50});
  RectTransform* child = Ui("Child", {5, 5, 10, 10}, a);
  // Moving in world space (as a tween of the position does) is kept as the anchored position.
  child->SetPosition(child->position() + Vector3{3, 4, 0});
  EXPECT_EQ(child->anchoredPosition(), Vector2(8, 9));
  // Re-parenting with the world position kept keeps where it is on screen.
  const Vector3 world = child->position();
  child->SetParent(b, true);
  EXPECT_EQ(child->position(), world);
  // A and B have the same size, so only B's 100 units to the right have to be taken off x.
  EXPECT_EQ(child->anchoredPosition(), Vector2(8 - 100, 9));
  // Re-parenting with local values kept keeps the anchored position.
  child->SetParent(a, false);
  child->Sync();
  EXPECT_EQ(child->anchoredPosition(), Vector2(8 - 100, 9));
  // The local position includes the anchor point, here the middle of the 50 by 50 parent, hence
  // the 25.
  EXPECT_EQ(child->localPosition(), Vector3(25 + 8 - 100, 25 + 9, 0));
}

TEST(Ui_CanvasScaler, MatchesWidthOrHeightOnALogScale) {
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {1280, 720};
  struct Case { Vector2 screen; float match; float want; };
  // Match 0 takes the width ratio and 1 the height ratio. At 0.5 the log scale gives their
  // geometric mean: sqrt(0.8 * 1.0667) is about 0.924, not the plain average 0.933.
  const Case cases[] = {{{1280, 720}, 0, 1},       {{2560, 1440}, 1, 2},       {{1024, 768}, 0, 0.8f},
                        {{1024, 768}, 1, 768.0f / 720}, {{2340, 1080}, 1, 1.5f}, {{2340, 1080}, 0, 2340.0f / 1280},
                        {{1024, 768}, 0.5f, std::sqrt(0.8f * 768.0f / 720)}};
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFor(c.screen), c.want, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s.scaleFactor = 2;
  EXPECT_EQ(s.ScaleFor({1, 1}), 2);
}

TEST_F(Ui_RectTransform, ScaledOverlayCanvasCoversTheScreen) {
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 1;
  Frame();
  auto* rt = canvas->rectTransform();
  EXPECT_NEAR(canvas->scaleFactor(), 240.0f / 720.0f, 1e-5f);
  // Canvas units times the scale factor give pixels: 720 / 3 = 240, and 960 / 3 = 320.
  EXPECT_NEAR(rt->rect().height, 720.0f, 1e-3f);
  EXPECT_NEAR(rt->rect().width, 320.0f * 3.0f, 1e-3f);
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 320.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 240.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui
