/*
 * Frame-level checks of the layout pass: each test builds a small hierarchy, sets up a group or a
 * fitter, runs Frame() and compares the resulting rectangles with sums worked out by hand. Nothing
 * is read before Frame(), because creating a child or changing a setting places nothing by itself
 * here. The later tests add text, whose height depends on its width, and a coroutine that reads a
 * size in the same frame that changed it.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/routine.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class Ui_Layout : public testing_support::UiFixture {
 protected:
  // The position is left at zero because the group decides it; only the size matters, and only on
  // axes the group does not control.
  RectTransform* Box(const std::string& name, Vector2 size, Transform* parent) { return Ui(name, {0, 0, size.x, size.y}, parent); }
};

TEST_F(Ui_Layout, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
  RectTransform* row = Ui("Row", {0, 0, 200, 50});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 0, 5, 0};
  group->spacing = 4;
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* a = Box("A", {30, 20}, row);
  RectTransform* b = Box("B", {40, 10}, row);
  Box("Hidden", {50, 50}, row)->gameObject()->SetActive(false);  // inactive children take no room
  Frame();
  // 30 + 4 + 40 = 74 wide, centred in the 190 units right of the padding.
  const float left = 10 + (200 - 10 - 74) * 0.5f;
  // localPosition is where the pivot sits in the row, and the corners are relative to that pivot,
  // so their sum is an edge in the row's space. Here left is 10 + 58 = 68, B starts at 102, and
  // A's top edge is at 32.5.
  Vector3 ca[4], cb[4];
  a->GetLocalCorners(ca);
  EXPECT_NEAR(a->localPosition().x + ca[0].x, left, 1e-3f);
  b->GetLocalCorners(cb);
  EXPECT_NEAR(b->localPosition().x + cb[0].x, left + 34, 1e-3f);
  // Vertically centred below the top padding of 5: the space is 45 high.
  EXPECT_NEAR(a->localPosition().y + ca[1].y, 50 - 5 - (45 - 20) * 0.5f, 1e-3f);
  // Children that are not controlled still count with their own sizes, so the group reports 84
  // with its padding.
  EXPECT_NEAR(group->preferredWidth(), 10 + 74, 1e-3f);
}

TEST_F(Ui_Layout, ControlledChildrenShareTheRowByPreferredAndFlexibleSizes) {
  RectTransform* row = Ui("Row", {0, 0, 300, 40});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  RectTransform* a = Box("A", {5, 5}, row);
  RectTransform* b = Box("B", {5, 5}, row);
  Frame();
  // The boxes have no layout element and so prefer 0; their own 5 units are ignored and the whole
  // width comes from forced expansion.
  EXPECT_NEAR(a->rect().width, 145, 1e-3f);  // both expand: (300 - 10) / 2
  EXPECT_NEAR(b->rect().height, 40, 1e-3f);
  // Both boxes have the same size and pivot, so their positions differ by one width plus the
  // spacing: 145 + 10.
  EXPECT_NEAR(b->localPosition().x - a->localPosition().x, 155, 1e-3f);
}

TEST_F(Ui_Layout, FitterSizesTextAndColumnToContentBeforeTheEndOfTheFrame) {
  RectTransform* column = Ui("Column", {0, 0, 100, 10});
  auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  group->spacing = 2;
  // The column starts 10 high, too low for its content, so the fitter has to grow it.
  column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* label = Box("Label", {100, 10}, column);
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetFontSize(16);
  text->SetText("one");
  Box("Spacer", {100, 30}, column)->gameObject()->AddComponent<Image>();
  Frame();
  const float oneLine = text->preferredHeight();
  EXPECT_NEAR(label->rect().height, oneLine, 1e-3f);
  // The spacer's own 30 units do not count, since the group controls heights by default, but it is
  // still a child and costs the spacing of 2.
  EXPECT_NEAR(column->rect().height, oneLine + 2 + 0, 1e-3f);  // an image without sprite asks for nothing
  // A text changed in Update is laid out before end-of-frame routines run.
  float seen = 0;
  struct Host : Component {};
  Host* host = column->gameObject()->AddComponent<Host>();
  // The lambda takes parameters instead of captures: parameters are copied into the coroutine's
  // frame, while captures would die with the temporary lambda before the routine resumes.
  host->StartCoroutine([](Text* t, RectTransform* col, float* out) -> Routine {
    t->SetText("one\ntwo\nthree");
    co_await WaitForEndOfFrame();
    *out = col->rect().height;
  }(text, column, &seen));
  Frame();
  // The height must already include all three lines when the routine resumes; the wider tolerance
  // allows for line heights that do not add up exactly.
  EXPECT_NEAR(seen, 3 * oneLine + 2, 0.5f);
}

TEST_F(Ui_Layout, FitterTakesTheTextsUnwrappedWidth) {
  RectTransform* label = Ui("Label", {0, 0, 10, 10});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetText("a wide caption");
  auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Frame();
  EXPECT_NEAR(label->rect().width, text->preferredWidth(), 1e-3f);
  // A single line shows that the width was widened from 10 before the text was laid out; at the
  // old width the caption would wrap.
  EXPECT_EQ(text->layout().lines.size(), 1u);
}

}  // namespace
}  // namespace engine::ui
