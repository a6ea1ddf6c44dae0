/*
 * Builds one label in world space, draws it through a camera, and checks both the draw commands
 * and the link hit test in screen pixels.
 */
#include "engine/ui/world_text.h"

#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class Ui_WorldText : public testing_support::UiFixture {};

TEST_F(Ui_WorldText, DrawsThroughTheCameraAndFindsLinks) {
  Camera* cam = MainCamera(1.2f);  // 100 pixels a unit on the 320 x 240 screen
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetPosition({0.5f, 0, 0});
  auto* wt = label->AddComponent<WorldText>();
  wt->text = "tap <link=\"shop\">shop</link>";
  wt->size = {3, 0.6f};
  wt->SetSortingOrder(7);
  DrawList list;
  CurrentRenderService()->BuildDrawList(*cam, 320, 240, list);
  // The visible letters are t, a, p and s, h, o, p, which makes 7; the space and the link tags
  // draw nothing.
  EXPECT_EQ(list.commands.size(), 7u);  // one per visible letter
  for (const DrawCommand& c : list.commands) {
    const ClipRect b = list.Bounds(c);
    // Half a unit right of the centre is 160 + 50 = 210, and the width of 3 units leaves 150
    // pixels either side: 60 to 360.
    EXPECT_GE(b.x0, 160 + 50 - 150);
    EXPECT_LE(b.x1, 160 + 50 + 150);
  }
  // Link rectangles are in the label's own space, so the centre goes through the label's transform
  // first and the camera second.
  const Rect link = wt->layout().links.at(0).rects.at(0);
  const Vector3 p = cam->WorldToScreenPoint(label->transform()->TransformPoint({link.center().x, link.center().y, 0}));
  EXPECT_EQ(wt->GetLinkID(wt->FindIntersectingLink({p.x, p.y}, cam)), "shop");
  EXPECT_EQ(wt->FindIntersectingLink({5, 5}, cam), -1);
}

}  // namespace
}  // namespace engine::ui
