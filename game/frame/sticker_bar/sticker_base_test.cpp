/*
 * Drives one sticker through the real pointer input and checks what it reports, then checks its
 * price tag and the price table directly. No StickerSet takes part: the row is a bare object, and
 * the tests set the three callbacks themselves. Each test that needs a scene builds its own
 * fixture.
 */
#include "game/frame/sticker_bar/sticker_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "game/frame/sticker_bar/sticker_bar_test_support.h"
#include "game/frame/sticker_bar/sticker_price.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test {
namespace {

struct StickerFixture {
  Harness h{FrameHarnessConfig()};
  StickerBase* sticker = nullptr;
  GameObject* row = nullptr;

  StickerFixture() {
    MakeStage(h, "Stickers");
    row = GameObject::Create("Row");
    row->transform()->SetPosition({-1, 0, 0});
    sticker = MakeTool<StickerBase>("Sticker", {});
    sticker->transform()->SetParent(row->transform(), false);
    // The row stands at x -1, so this slot is at (1, 1) in the world, where the drag test presses.
    // The parent offset also makes a mix-up of local and world positions show.
    sticker->SetLocalPosition({2, 1, 0});
    h.Step();
  }
};

// Dragged anywhere, the sticker is back in its slot at every step and reports
// each vertical pointer step; press and release reach the row.
TEST(Frame_StickerBase, StaysInSlotAndReportsSteps) {
  StickerFixture f;
  std::vector<float> steps;
  std::vector<StickerBase*> pressed;
  int released = 0;
  f.sticker->SetOnDragListener([&](float dy) { steps.push_back(dy); });
  f.sticker->SetActionOnPress([&](StickerBase* s) { pressed.push_back(s); });
  f.sticker->SetActionOnRelease([&] { ++released; });

  f.h.Press(Screen({1, 1, 0}));
  f.h.Step();
  ASSERT_EQ(pressed, std::vector<StickerBase*>{f.sticker});
  // From the press at y 1 the expected steps are 0.5, 1.0, -4.5 and 0.25. The large x changes must
  // not show up in them.
  const Vector3 path[] = {{1.5f, 1.5f, 0}, {-3, 2.5f, 0}, {4, -2, 0}, {4, -1.75f, 0}};
  Vector3 before{1, 1, 0};
  std::vector<float> expected;
  for (const Vector3& p : path) {
    f.h.MoveTo(Screen(p));
    f.h.Step();
    EXPECT_EQ(f.sticker->transform()->localPosition(), Vector3(2, 1, 0));
    expected.push_back(p.y - before.y);
    before = p;
  }
  // Stops the test on a lost or extra step, so the loop below cannot index past either list.
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-4f) << i;
  f.h.Release(Screen(before));
  f.h.Step();
  EXPECT_EQ(released, 1);

  // Stickers never pulse.
  const float scale = f.sticker->transform()->localScale().x;
  // Checked on every frame after the release, because a pulse could have grown and shrunk again by
  // the last one.
  bool grew = false;
  for (int i = 0; i < 6 * 60; ++i) {
    f.h.Step();
    grew = grew || f.sticker->transform()->localScale().x > scale + 1e-3f;
  }
  EXPECT_FALSE(grew);
}

// SetProduct: `product` shown exactly when unbought; tagOn shown, tagOff hidden
// and the price white whatever the hearts cover.
TEST(Frame_StickerBase, ProductTable) {
  StickerFixture f;
  GameObject* product = Child(f.sticker->gameObject(), "product");
  f.sticker->product = Ref<GameObject>(product);
  f.sticker->tagOn = Ref<GameObject>(Child(product, "tagOn"));
  f.sticker->tagOff = Ref<GameObject>(Child(product, "tagOff"));
  auto* text = Child(product, "Price")->AddComponent<ui::WorldText>();
  f.sticker->priceText = Ref<ui::WorldText>(text);
  struct Row {
    bool isBuy, enableBuy;
  };
  for (const Row r : {Row{false, false}, Row{false, true}, Row{true, false}, Row{true, true}}) {
    SCOPED_TRACE(std::string("isBuy ") + (r.isBuy ? "1" : "0") + ", enableBuy " + (r.enableBuy ? "1" : "0"));
    // Both tags and the colour start each row at the opposite of the expected result, so a
    // SetProduct that left them alone would fail.
    f.sticker->tagOn->SetActive(false);
    f.sticker->tagOff->SetActive(true);
    text->color = Color{1, 0, 0, 1};
    f.sticker->isBuy = r.isBuy;
    f.sticker->SetProduct(r.enableBuy);
    EXPECT_EQ(f.sticker->isEnableBuy, r.enableBuy);
    EXPECT_EQ(product->activeSelf(), !r.isBuy);
    // The tags are children of `product`, so once it is hidden for a bought sticker only
    // activeSelf still tells their own state.
    EXPECT_TRUE(f.sticker->tagOn->activeSelf());
    EXPECT_FALSE(f.sticker->tagOff->activeSelf());
    EXPECT_EQ(text->color, Color::White());
  }
  f.sticker->price = 6;
  f.sticker->SetPrice();
  EXPECT_EQ(text->text, "6");
}

TEST(Frame_StickerBase, ScenePrices) {
  // The first three rows are the changed prices, each 3 lower; the others must pass through,
  // including 2, 4 and 6, which are also results of a change.
  const std::pair<int, int> table[] = {{5, 2}, {7, 4}, {9, 6}, {0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}};
  for (auto [scene, hearts] : table) EXPECT_EQ(StickerPrice(scene), hearts) << scene;
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test
