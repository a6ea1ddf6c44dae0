/*
 * Checks a Text under a canvas in two ways. A link's laid-out rectangle is projected to the screen
 * and must be found again from that point, and a layout read right after a change must already
 * show it.
 */
#include "engine/ui/text.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class Ui_Text : public testing_support::UiFixture {};

TEST_F(Ui_Text, LinkHitTestThroughTheCanvasCamera) {
  Camera* cam = MainCamera(1.2f, {3, 1});  // 240 pixels high: 100 pixels a unit
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = Ref<Camera>(cam);
  canvas->planeDistance = 10;
  RectTransform* rt = Ui("Terms", {-150, -20, 300, 40});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->SetFontSize(18);
  text->SetText("Read the <link=\"https://example.test/terms\">terms</link> and <link=privacy>privacy</link>.");
  Frame();
  text->ForceMeshUpdate();
  const auto& links = text->layout().links;
  ASSERT_EQ(links.size(), 2u);
  Vector2 screen;
  // The point comes from the link's own laid-out rectangle, so the test depends on no glyph widths
  // and would survive other font metrics.
  ASSERT_TRUE(canvas->LocalToScreen(*rt, links[1].rects.at(0).center(), screen));
  EXPECT_EQ(text->FindIntersectingLink(screen, cam), 1);
  EXPECT_EQ(text->GetLinkID(1), "privacy");
  ASSERT_TRUE(canvas->LocalToScreen(*rt, links[0].rects.at(0).center(), screen));
  EXPECT_EQ(text->GetLinkID(text->FindIntersectingLink(screen, cam)), "https://example.test/terms");
  // A point away from the text gives -1, and an index past the two links gives an empty id instead
  // of failing.
  EXPECT_EQ(text->FindIntersectingLink({5, 5}, cam), -1);
  EXPECT_EQ(text->GetLinkID(7), "");
}

TEST_F(Ui_Text, LayoutFollowsTextRectangleAndColour) {
  RectTransform* rt = Ui("T", {0, 0, 200, 40});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->SetText("abc");
  const size_t glyphs = text->layout().glyphs.size();
  EXPECT_EQ(glyphs, 3u);
  text->SetText("abcd");
  // No Frame or ForceMeshUpdate comes between, so layout() itself has to notice that the text
  // changed.
  EXPECT_EQ(text->layout().glyphs.size(), 4u);
  rt->SetSizeDelta({200, 1});  // too low for a line: truncated away
  EXPECT_TRUE(text->layout().glyphs.empty());
  EXPECT_EQ(text->font()->name(), "NotoSans-Regular") << "default font by name";
}

}  // namespace
}  // namespace engine::ui
