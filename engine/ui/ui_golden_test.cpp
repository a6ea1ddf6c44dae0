// Golden images of small canvases: image types, fills, masks and texts, drawn
// by the rasterizer and compared with testdata/golden/<name>.png.
// QV_UPDATE_GOLDEN=1 rewrites them (look at every changed image first).
#include <gtest/gtest.h>

#include "engine/render/test_support/render_test_util.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using engine::testing::MatchesGolden;
using engine::testing::QuadrantTexture;

// A screen of 128 x 96 keeps the images small. Rectangles placed directly on the canvas stay
// within -64..64 across and -48..48 up, half the screen on each side of the origin.
class Ui_Golden : public testing_support::UiFixture {
 protected:
  Ui_Golden() { screenW = 128; screenH = 96; }

  // Runs a frame and hands out a reference to the service's image, so compare it before running
  // another frame.
  const engine::Image& Draw() {
    Frame();
    return CurrentRenderService()->frame();
  }
  Image* MakeImage(const std::string& name, Rect r, std::shared_ptr<Sprite> s, Transform* parent = nullptr) {
    auto* img = Ui(name, r, parent)->gameObject()->AddComponent<Image>();
    img->SetSprite(std::move(s));
    return img;
  }
  Text* MakeText(const std::string& name, Rect r, const std::string& s, int size = 12) {
    auto* t = Ui(name, r)->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    return t;
  }
};

// A 12 x 12 frame: a 4 pixel yellow border around a blue middle, with a red corner mark.
std::shared_ptr<Sprite> FrameSprite() {
  auto t = std::make_shared<Texture2D>(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool border = x < 4 || y < 4 || x >= 8 || y >= 8;
      // The corner test comes first, as those pixels also count as border: (1, 1) is red, (3, 5)
      // yellow and (5, 5) blue. With a single marked corner, a flipped or turned slice shows in
      // the image.
      t->SetPixel(x, y, x < 2 && y < 2 ? Color(1, 0, 0, 1) : border ? Color(1, 1, 0, 1) : Color(0, 0, 1, 1));
    }
  t->Apply();
  // The borders of 4 match the painted ones, leaving a blue middle of 4 x 4 to stretch.
  return Sprite::Create(t, {0, 0, 12, 12}, {0.5f, 0.5f}, 100.0f, 0, SpriteMeshType::FullRect, {4, 4, 4, 4});
}

// Has no borders, so the whole 16 x 16 picture is scaled: to 20 x 20 for the fills and 70 x 70
// under the mask.
std::shared_ptr<Sprite> Quadrants() {
  auto t = QuadrantTexture(16);
  return Sprite::Create(t, {0, 0, 16, 16}, {0.5f, 0.5f}, 100.0f, 0, SpriteMeshType::FullRect);
}

TEST_F(Ui_Golden, SlicedFilledAndMaskedImages) {
  // 56 x 30 stretches the middle by a different factor in each direction, while the corners should
  // keep their shape.
  Image* sliced = MakeImage("Sliced", {-60, 14, 56, 30}, FrameSprite());
  sliced->SetType(Image::Type::Sliced);
  struct Fill { FillMethod m; int origin; float amount; Rect at; };
  // Cells of 20 x 20 with gaps of 4: columns start at 4 and 28, rows at 24, 0 and -24.
  const Fill fills[] = {{FillMethod::Radial360, 0, 0.3f, {4, 24, 20, 20}},
                        {FillMethod::Radial360, 2, 0.75f, {28, 24, 20, 20}},
                        {FillMethod::Radial90, 0, 0.5f, {4, 0, 20, 20}},
                        {FillMethod::Radial180, 0, 0.5f, {28, 0, 20, 20}},
                        {FillMethod::Horizontal, 0, 0.6f, {4, -24, 20, 20}},
                        {FillMethod::Vertical, 1, 0.4f, {28, -24, 20, 20}}};
  for (const Fill& f : fills) {
    Image* img = MakeImage("Fill", f.at, Quadrants());
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(f.m);
    img->SetFillOrigin(f.origin);
    // The amount is a share of the method's full range: 0.3 of Radial360 is 108 degrees, 0.5 of
    // Radial90 is 45 degrees, and 0.6 of Horizontal is 12 of the 20 units.
    img->SetFillAmount(f.amount);
  }
  // A mask with four different paddings over a larger picture.
  RectTransform* panel = Ui("Panel", {-60, -44, 50, 50});
  // Leaves a window of 34 x 40 in the 50 x 50 panel: 50 - 4 - 12 across and 50 - 8 - 2 up. Each
  // side differs, so swapped sides would show.
  panel->gameObject()->AddComponent<RectMask2D>()->padding = {4, 8, 12, 2};  // left, bottom, right, top
  // Reaches 10 units past the panel on each side, so the visible edges come from the mask and not
  // from the picture.
  MakeImage("Masked", {-35, -35, 70, 70}, Quadrants(), panel);
  EXPECT_TRUE(MatchesGolden(Draw(), "ui_images"));
}

TEST_F(Ui_Golden, WrappedAlignedAndRichText) {
  Text* wrapped = MakeText("Wrapped", {-62, 4, 60, 44}, "The quick brown fox jumps over");
  wrapped->SetAlignment(text::TextAnchor::UpperCenter);
  // The line break is in the text itself, so this tests alignment over two lines without depending
  // on wrapping.
  Text* right = MakeText("Right", {2, 4, 60, 44}, "right\naligned", 11);
  right->SetAlignment(text::TextAnchor::LowerRight);
  right->SetColor({0.6f, 1, 0.6f, 1});
  // Mixes sizes on one line and gives the last word its own alpha, c0 or about 0.75, so blending
  // is compared too.
  MakeText("Rich", {-62, -44, 124, 44}, "<color=#ff4040>red</color> <size=20>Big</size> <b>bold</b> <color=#40a0ffc0>blue</color>");
  EXPECT_TRUE(MatchesGolden(Draw(), "ui_text"));
}

}  // namespace
}  // namespace engine::ui
