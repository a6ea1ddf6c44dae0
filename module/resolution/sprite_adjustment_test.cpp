/*
 * Runs the module's components through harness frames and checks the positions, match values and
 * camera sizes they end with. A test sets a screen size, makes the fitted camera and the component
 * under test, steps frames, and in several cases changes the screen or a flag and steps again. The
 * expected numbers come from the fit: half extents of 6.4 x 3.6 at 1280 x 720 and 7.8 x 3.6 at
 * 1728 x 720.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/render_service.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "module/resolution/background_camera_auto_size.h"
#include "module/resolution/canvas_scaler_match.h"
#include "module/resolution/resolution_test_support.h"
#include "module/resolution/sprite_adjustment.h"
#include "module/resolution/zoom_in_out_manager.h"

using namespace engine;

namespace Pavix::Module::Test {

using Preset = Resolution::SpriteAdjustment::EPreset;

namespace {

// An object with a box of 2 x 1 units anchored at `preset`, offset (-0.5, 0).
Resolution::SpriteAdjustment* Anchored(Preset preset) {
  GameObject* go = GameObject::Create("Anchored");
  // The object stays inactive until the box, preset and offset are set, so the component goes live
  // fully configured.
  go->SetActive(false);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({2, 1});
  auto* adj = go->AddComponent<Resolution::SpriteAdjustment>();
  adj->collider = Ref<BoxCollider2D>(box);
  adj->_ePreset = preset;
  adj->offset = {-0.5f, 0};
  go->SetActive(true);
  return adj;
}

}  // namespace

// The nine presets on a 16:9 screen (game area half extents 6.4 x 3.6), then on
// 2.4:1 (7.8 x 3.6) after a resize: placed again at the end of the frame of the change.
TEST(Module_SpriteAdjustment, NinePresetsFollowTheGameArea) {
  // The box's half extents are 1 x 0.5. TopRight at 16:9 is therefore x = 6.4 - 1 - 0.5 = 4.9 and
  // y = 3.6 - 0.5 = 3.1; at 2.4:1 x becomes 7.8 - 1 - 0.5 = 6.3.
  struct Row { Preset preset; Vector2 at169; Vector2 at24; };
  const Row rows[] = {
      {Preset::TopLeft, {-5.9f, 3.1f}, {-7.3f, 3.1f}},      {Preset::TopCenter, {-0.5f, 3.1f}, {-0.5f, 3.1f}},
      {Preset::TopRight, {4.9f, 3.1f}, {6.3f, 3.1f}},       {Preset::MiddleLeft, {-5.9f, 0}, {-7.3f, 0}},
      {Preset::MiddleCenter, {-0.5f, 0}, {-0.5f, 0}},       {Preset::MiddleRight, {4.9f, 0}, {6.3f, 0}},
      {Preset::BottomLeft, {-5.9f, -3.1f}, {-7.3f, -3.1f}}, {Preset::BottomCenter, {-0.5f, -3.1f}, {-0.5f, -3.1f}},
      {Preset::BottomRight, {4.9f, -3.1f}, {6.3f, -3.1f}},
  };
  Harness h(ResolutionHarnessConfig(1280, 720));
  std::vector<Resolution::SpriteAdjustment*> placed;
  // The anchors are made before the camera because the fit already refreshes at creation, and a
  // listener added later would miss that change.
  for (const Row& r : rows) placed.push_back(Anchored(r.preset));
  MakeFittedCamera();  // its first fit notifies, and the anchors follow
  h.Step(1);
  CurrentRenderService()->SetScreenSize(1728, 720);
  std::vector<Vector3> before;
  // The new screen size is set but no frame has run yet, so these are still the 16:9 positions.
  for (auto* p : placed) before.push_back(p->transform()->position());
  h.Step(1);
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE("preset " + std::to_string(static_cast<int>(rows[i].preset)));
    EXPECT_NEAR(before[i].x, rows[i].at169.x, 1e-4f);
    EXPECT_NEAR(before[i].y, rows[i].at169.y, 1e-4f);
    Vector3 now = placed[i]->transform()->position();
    EXPECT_NEAR(now.x, rows[i].at24.x, 1e-4f);
    EXPECT_NEAR(now.y, rows[i].at24.y, 1e-4f);
    EXPECT_EQ(now.z, 0.0f);
  }
}

TEST(Module_SpriteAdjustment, UpdateAnchorPlacesEveryFrameOnlyWhenAsked) {
  Harness h(ResolutionHarnessConfig(1280, 720));
  MakeFittedCamera();
  Resolution::SpriteAdjustment* adj = Anchored(Preset::TopRight);
  h.Step(1);
  adj->transform()->SetPosition({0, 0, 0});  // game code moves it itself
  // The screen is unchanged and updateAnchor is off, so neither route to a placing runs and the
  // position set by hand survives.
  h.Step(2);
  EXPECT_EQ(adj->transform()->position().x, 0.0f);
  adj->updateAnchor = true;
  h.Step(1);
  EXPECT_NEAR(adj->transform()->position().x, 4.9f, 1e-4f);
}

// The listener lasts as long as the component: a resize places a disabled
// adjustment on an active object; the per-frame placing (updateAnchor) follows
// `enabled`, and an inactive object is left alone.
TEST(Module_SpriteAdjustment, AResizePlacesItWhileItsObjectIsActive) {
  struct Row { const char* what; bool enabled; bool active; bool placedEachFrame; bool placedAfterResize; };
  const Row rows[] = {
      {"enabled", true, true, true, true},
      {"disabled on an active object", false, true, false, true},
      {"enabled on an inactive object", true, false, false, false},
      {"disabled on an inactive object", false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Harness h(ResolutionHarnessConfig(1280, 720));
    MakeFittedCamera();
    Resolution::SpriteAdjustment* adj = Anchored(Preset::TopRight);
    h.Step(1);
    // The flags change after a frame in which the component was live, so its listener exists in
    // all four rows. The inactive rows stay put because of the activeInHierarchy check, not for
    // want of a listener.
    adj->updateAnchor = true;
    adj->SetEnabled(r.enabled);
    adj->gameObject()->SetActive(r.active);
    adj->transform()->SetPosition({0, 0, 0});
    // No resize happens in these frames, so a move can come only from Update with updateAnchor
    // set.
    h.Step(2);
    EXPECT_NEAR(adj->transform()->position().x, r.placedEachFrame ? 4.9f : 0.0f, 1e-4f);
    // Back to the origin, so the checks below show what the resize step did. A placing with the
    // old area would give 4.9 instead of 6.3.
    adj->transform()->SetPosition({0, 0, 0});
    CurrentRenderService()->SetScreenSize(1728, 720);
    h.Step(1);
    EXPECT_NEAR(adj->transform()->position().x, r.placedAfterResize ? 6.3f : 0.0f, 1e-4f);
    EXPECT_NEAR(adj->transform()->position().y, r.placedAfterResize ? 3.1f : 0.0f, 1e-4f);
  }
}

TEST(Module_CanvasScalerMatch, WidthBelow169HeightFromIt) {
  struct Row { int w, h; float match; };
  // 1280 x 720 is the boundary and already matches the height. 864 x 720 is narrower than 4:3, so
  // its game area is held at 864 x 648, which still matches the width.
  for (const Row& r : {Row{960, 720, 0.0f}, Row{1280, 720, 1.0f}, Row{1440, 720, 1.0f}, Row{864, 720, 0.0f}}) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
    Harness h(ResolutionHarnessConfig(r.w, r.h));
    MakeFittedCamera();
    GameObject* canvas = GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<ui::CanvasScaler>();
    // Starts at a value the component does not write, so both 0 and 1 prove that it ran.
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<Resolution::CanvasScalerMatch>();
    h.Step(2);
    EXPECT_EQ(scaler->matchWidthOrHeight, r.match);
  }
}

TEST(Module_BackgroundCameraAutoSize, FollowsTheMainCameraWhileRefreshing) {
  Harness h(ResolutionHarnessConfig(960, 720));
  MakeFittedCamera();
  GameObject* bg = GameObject::Create("Background Camera");
  Camera* bgCam = bg->AddComponent<Camera>();
  auto* follow = bg->AddComponent<Resolution::BackgroundCameraAutoSize>();
  h.Step(2);
  EXPECT_NEAR(bgCam->orthographicSize(), 4.8f, 1e-4f);
  // With refreshing off the background camera must keep 4.8. The main camera's 3.6 shows that the
  // resize did take effect.
  follow->SetRefreshUpdate(false);
  CurrentRenderService()->SetScreenSize(1280, 720);
  h.Step(2);
  EXPECT_NEAR(Camera::main()->orthographicSize(), 3.6f, 1e-4f);
  EXPECT_NEAR(bgCam->orthographicSize(), 4.8f, 1e-4f);
}

TEST(Module_ZoomInOutManager, ZoomsToHalfAndBackWithTheButtonLockedMeanwhile) {
  Harness h(ResolutionHarnessConfig(1280, 720));
  Resolution::CameraAutoAspect* fit = MakeFittedCamera();
  // A fit in every Update would set 3.6 again and work against the tween.
  fit->isRefreshPerUpdate = false;
  GameObject* tool = GameObject::Create("Zoom");
  // Awake reads the camera and button references, so the tool is activated only once they are
  // assigned and the label is in place under the button.
  tool->SetActive(false);
  GameObject* buttonGo = GameObject::Create("Button");
  auto* button = buttonGo->AddComponent<ui::Button>();
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(buttonGo->transform());
  auto* text = label->AddComponent<ui::Text>();
  auto* zoom = tool->AddComponent<Resolution::ZoomInOutManager>();
  zoom->cameraAutoAspect = Ref<Resolution::CameraAutoAspect>(fit);
  zoom->zoomInOutButton = Ref<ui::Button>(button);
  tool->SetActive(true);
  EXPECT_EQ(text->text(), "Zoom In");
  Camera* cam = Camera::main();
  zoom->OnZoomInOut();
  EXPECT_FALSE(button->interactable());
  // 1.1 s outlasts the 1 s tween, so its completion has unlocked the button and changed the label.
  h.Advance(1.1f);
  EXPECT_NEAR(cam->orthographicSize(), 1.8f, 1e-4f);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(text->text(), "Zoom Out");
  zoom->OnZoomInOut();
  h.Advance(1.1f);
  // The way back ends at the size recorded in Awake.
  EXPECT_NEAR(cam->orthographicSize(), 3.6f, 1e-4f);
  EXPECT_EQ(text->text(), "Zoom In");
}

}  // namespace Pavix::Module::Test
