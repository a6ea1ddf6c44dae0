/*
 * Checks canvases by drawing real frames and reading back the centre pixel, and by asking the
 * UiSystem what a raycast hits. Most cases cover the screen with solid fills, so the colour that
 * survives tells which graphic drew last. The helpers build the extra canvases and fills, and run
 * the frame before the pixel is read.
 */
#include "engine/ui/canvas.h"

#include "engine/render/test_support/render_test_util.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class Ui_Canvas : public testing_support::UiFixture {
 protected:
  // The plain transform is replaced before the canvas is added, so the canvas never sits on a
  // non-UI transform.
  Canvas* MakeCanvas(const std::string& name, int order) {
    GameObject* go = GameObject::Create(name);
    go->ReplaceTransform(std::make_unique<RectTransform>());
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    return c;
  }
  Image* Fill(Canvas* c, Color color) {
    // The rectangle is 320 by 240 around the canvas centre, so both probe points, (160, 120) and
    // (100, 100), fall inside it. The raycast checks rely on the name given here.
    RectTransform* rt = Ui(c->name() + " fill", {-160, -120, 320, 240}, c->transform());
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetColor(color);
    return img;
  }
  Color32 Centre() {
    // Drawing first makes changes set just before the call show in the pixel.
    Frame();
    return engine::testing::PixelAt(CurrentRenderService()->frame(), 160, 120);
  }
};

TEST_F(Ui_Canvas, SortingOrderDecidesDrawingAndRaycastsNotCreationOrder) {
  Canvas* popups = MakeCanvas("Popups", 10);
  Canvas* effects = MakeCanvas("Effects", 5);  // made later, but below
  Fill(popups, {1, 0, 0, 1});
  Fill(effects, {0, 0, 1, 1});
  EXPECT_EQ(Centre(), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(UiSystem::Current()->Raycast({160, 120}).gameObject->name(), "Popups fill");
  effects->SetSortingOrder(20);
  EXPECT_EQ(Centre(), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(UiSystem::Current()->Raycast({160, 120}).gameObject->name(), "Effects fill");
}

// A graphic scaled to nothing on either axis (a button shrunk away) catches
// no pointer; grown back it does again.
TEST_F(Ui_Canvas, AGraphicScaledToNothingIsNotHit) {
  Canvas* c = MakeCanvas("Buttons", 1);
  Image* img = Fill(c, {1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(UiSystem::Current()->Raycast({160, 120}).isValid());
  // The three scales collapse both axes, then x alone, then y alone.
  for (Vector3 scale : {Vector3{0, 0, 1}, Vector3{0, 1, 1}, Vector3{1, 0, 1}}) {
    img->transform()->SetLocalScale(scale);
    // No frame runs between the scale change and this raycast, so the hit test has to work from
    // the current transform.
    EXPECT_FALSE(UiSystem::Current()->Raycast({100, 100}).isValid());
  }
  img->transform()->SetLocalScale({1, 1, 1});
  EXPECT_TRUE(UiSystem::Current()->Raycast({100, 100}).isValid());
}

TEST_F(Ui_Canvas, NestedCanvasDrawsInItsParentUnlessItOverridesSorting) {
  Fill(canvas, {0, 1, 0, 1});
  RectTransform* panel = Ui("Panel", {-160, -120, 320, 240});
  Canvas* nested = panel->gameObject()->AddComponent<Canvas>();
  Fill(nested, {1, 1, 0, 1});
  RectTransform* later = Ui("Later", {-160, -120, 320, 240});  // a later sibling draws over the panel
  later->gameObject()->AddComponent<Image>()->SetColor({0, 0, 1, 1});
  EXPECT_EQ(Centre(), (Color32{0, 0, 255, 255}));
  // With overriding on, the nested canvas leaves its parent's drawing and sorts as 1, so its
  // yellow must now cover the later sibling.
  nested->overrideSorting = true;
  nested->SetSortingOrder(1);
  EXPECT_EQ(Centre(), (Color32{255, 255, 0, 255}));
}

TEST_F(Ui_Canvas, CanvasGroupAlphaFadesEverythingBelow) {
  RectTransform* panel = Ui("Panel", {-160, -120, 320, 240});
  panel->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 1});
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  const Color32 c = Centre();
  // Half of 255 is 127.5, and the tolerance of 2 absorbs rounding.
  EXPECT_NEAR(c.r, 128, 2);  // half white over the black frame
}

TEST_F(Ui_Canvas, CameraCanvasDrawsOnlyThroughItsCamera) {
  Camera* cam = MainCamera(1.2f);
  cam->SetBackgroundColor(Color::Black());
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = Ref<Camera>(cam);
  canvas->planeDistance = 5;
  Fill(canvas, {1, 0, 1, 1});
  EXPECT_EQ(Centre(), (Color32{255, 0, 255, 255}));
  // The canvas stands in front of the camera, as wide as its view.
  EXPECT_NEAR(canvas->transform()->position().z, -5, 1e-4f);
  // The view is 2.4 high, twice the 1.2 given to the camera, over 240 pixels: 0.01 world units per
  // canvas unit.
  EXPECT_NEAR(canvas->transform()->lossyScale().x, 2.4f / 240.0f, 1e-6f);
  // A disabled camera must take its canvas with it: falling back to an overlay would leave the
  // pixel magenta.
  cam->SetEnabled(false);
  EXPECT_EQ(Centre(), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::ui
