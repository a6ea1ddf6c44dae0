#include "engine/ui/rect_transform_utility.h"

#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class Ui_RectTransformUtility : public testing_support::UiFixture {
 protected:
  // An orthographic camera at z -10 showing 3.6 units up and down.
  Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(3.6f);
    return cam;
  }
};

// Round trips through a camera land on the rectangle's plane, whatever z the screen
// point was taken at; an overlay (no camera) maps pixels to world units one to one.
TEST_F(Ui_RectTransformUtility, ScreenPointsLandOnTheRectanglePlane) {
  Camera* cam = MakeCamera();
  RectTransform* rect = Ui("Target", {0, 0, 10, 10});
  rect->SetPosition({1.5f, -2.0f, 4.0f});
  const float ppu = screenH / 7.2f;  // screen pixels a unit
  const Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, rect->position());
  EXPECT_NEAR(screen.x, screenW / 2.0f + 1.5f * ppu, 1e-3f);
  EXPECT_NEAR(screen.y, screenH / 2.0f - 2.0f * ppu, 1e-3f);
  Vector3 world;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen + Vector2{ppu, 0}, cam, world));
  EXPECT_NEAR(world.x, 2.5f, 1e-4f);
  EXPECT_NEAR(world.y, -2.0f, 1e-4f);
  EXPECT_NEAR(world.z, 4.0f, 1e-4f);

  rect->SetPosition({300, 200, 0});
  EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, rect->position()), Vector2(300, 200));
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, {10, 20}, nullptr, world));
  EXPECT_EQ(world, Vector3(10, 20, 0));
}

// A plane seen edge on, or behind the camera, gives no point and leaves the output alone.
TEST_F(Ui_RectTransformUtility, EdgeOnAndBehindThePlaneFail) {
  Camera* cam = MakeCamera();
  RectTransform* rect = Ui("Target", {0, 0, 10, 10});
  rect->SetRotation(Quaternion::Euler(0, 90, 0));
  Vector3 world{7, 7, 7};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, {640, 360}, cam, world));
  EXPECT_EQ(world, Vector3(7, 7, 7));
  rect->SetRotation(Quaternion::Identity());
  rect->SetPosition({0, 0, -20});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, {640, 360}, cam, world));
  EXPECT_EQ(world, Vector3(7, 7, 7));
}

}  // namespace
}  // namespace engine::ui
