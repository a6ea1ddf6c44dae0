#include "game/frame/sticker_bar/hair_shape_sticker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/frame/sticker_bar/sticker_bar_test_support.h"
#include "module/input/input_manager.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test {
namespace {

using Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker;

// A stage that records what its stickers ask of it.
class RecordingStage : public GameStage {
 public:
  std::vector<std::string> calls;
  void SelectSticker(StickerBase* sticker) override { calls.push_back("select " + sticker->gameObject()->name()); }
  void TryBuySticker(StickerBase* sticker, bool enable, std::function<void()> callback) override {
    calls.push_back(std::string("buy ") + sticker->gameObject()->name() + (enable ? " enabled" : " refused"));
    EXPECT_FALSE(callback) << "the sticker passes no callback";
  }
};

struct ItemFixture {
  Harness h{FrameHarnessConfig()};
  RecordingStage* stage = nullptr;
  Hair_Shape_Sticker* sticker = nullptr;
  std::vector<float> scrolls;
  int rowReleases = 0;

  // A sticker at world `at` in a row at the origin.
  explicit ItemFixture(Vector3 at = {0, 0, 0}, bool bought = false, bool enableBuy = true) {
    MakeStage(h, "Items");
    UseSounds({"eff_object_select_01"});
    stage = GameObject::Create("Stage")->AddComponent<RecordingStage>();
    GameObject* row = GameObject::Create("Row");
    sticker = MakeTool<Hair_Shape_Sticker>("Sticker", {});
    sticker->transform()->SetParent(row->transform(), false);
    sticker->SetLocalPosition(at);
    sticker->gameStage = Ref<GameStage>(stage);
    sticker->isBuy = bought;
    sticker->isEnableBuy = enableBuy;
    sticker->SetOnDragListener([this](float dy) { scrolls.push_back(dy); });
    sticker->SetActionOnRelease([this] { ++rowReleases; });
    h.Step();
  }
  // Press at the sticker, move along `path` (offsets from the press point), lift.
  void Touch(const std::vector<Vector3>& path, bool lift = true) {
    const Vector3 from = sticker->transform()->position();
    h.Press(Screen(from));
    h.Step();
    Vector3 last = from;
    for (const Vector3& d : path) {
      last = from + d;
      h.MoveTo(Screen(last));
      h.Step();
    }
    if (!lift) return;
    h.Release(Screen(last));
    h.Step();
  }
  bool Held() const { return InputOf(sticker)->IsClicked(); }
};

// What a touch means, by path: taps buy (with the hearts' verdict), moves
// beyond 0.5 of an unbought sticker disarm the tap, a bought sticker 1.2 left
// is picked inside the band |y| <= 2.7 and released outside it, an unbought
// one going left ends the touch.
TEST(Frame_HairShapeSticker, TouchPaths) {
  struct Row {
    const char* what;
    Vector3 at;
    bool bought, enableBuy;
    std::vector<Vector3> path;
    std::vector<std::string> calls;
    int rowReleases;
  };
  const std::vector<Row> rows = {
      {"tap, hearts enough", {0, 0, 0}, false, true, {}, {"buy Sticker enabled"}, 1},
      {"tap, too few hearts", {0, 0, 0}, false, false, {}, {"buy Sticker refused"}, 1},
      {"unbought moved 0.4", {0, 0, 0}, false, true, {{0.2f, 0.2f, 0}, {0.4f, 0, 0}}, {"buy Sticker enabled"}, 1},
      {"unbought moved 0.6", {0, 0, 0}, false, true, {{0.3f, 0, 0}, {0.6f, 0, 0}}, {}, 2},
      {"bought tap", {0, 0, 0}, true, true, {}, {}, 1},
      {"bought 1.2 left at y 2.7", {0, 2.7f, 0}, true, true, {{-0.6f, 0, 0}, {-1.2f, 0, 0}}, {"select Sticker"}, 0},
      {"bought 1.2 left at y -2.7", {0, -2.7f, 0}, true, true, {{-0.6f, 0, 0}, {-1.2f, 0, 0}}, {"select Sticker"}, 0},
      {"bought 1.2 left at y 2.8", {0, 2.8f, 0}, true, true, {{-0.6f, 0, 0}, {-1.2f, 0, 0}}, {}, 2},
      {"unbought 1.2 left", {0, 0, 0}, false, true, {{-0.6f, 0, 0}, {-1.2f, 0, 0}}, {}, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ItemFixture f(r.at, r.bought, r.enableBuy);
    f.Touch(r.path, false);
    const bool picked = !r.calls.empty() && r.calls[0].rfind("select", 0) == 0;
    if (r.what == std::string("bought 1.2 left at y 2.8") || r.what == std::string("unbought 1.2 left")) {
      EXPECT_FALSE(f.Held()) << "the touch ended";
    } else {
      EXPECT_TRUE(f.Held());
    }
    if (!picked) {
      f.h.Release(Screen(f.sticker->transform()->position() + (r.path.empty() ? Vector3{} : r.path.back())));
      f.h.Step();
    }
    EXPECT_EQ(f.stage->calls, r.calls);
    EXPECT_EQ(f.rowReleases, r.rowReleases);
    EXPECT_EQ(Plays("eff_object_select_01"), 1);
    EXPECT_EQ(f.sticker->transform()->localPosition(), r.at) << "never leaves its slot";
  }
}

// Vertical steps scroll the bar, also beyond the left edge of the band; a
// fixed sticker never does.
TEST(Frame_HairShapeSticker, ScrollsUnlessFixed) {
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "fixed" : "free");
    ItemFixture f({0, 0, 0}, true);
    f.sticker->fix = fix;
    f.stage->calls.clear();
    f.Touch({{0, 0.3f, 0}, {0.1f, 0.8f, 0}, {0.2f, -0.4f, 0}});
    if (fix) {
      EXPECT_TRUE(f.scrolls.empty());
      continue;
    }
    ASSERT_EQ(f.scrolls.size(), 3u);
    EXPECT_NEAR(f.scrolls[0], 0.3f, 1e-4f);
    EXPECT_NEAR(f.scrolls[1], 0.5f, 1e-4f);
    EXPECT_NEAR(f.scrolls[2], -1.2f, 1e-4f);
  }
  // Beyond the band on the left: each step ends the touch, and still scrolls.
  ItemFixture f({0, 3.0f, 0}, true);
  f.Touch({{-1.2f, 0, 0}}, false);
  ASSERT_EQ(f.scrolls.size(), 1u);
  EXPECT_NEAR(f.scrolls[0], 0.0f, 1e-4f);
}

// Release() on a picked sticker restores its scale and tells the row, with no
// purchase; an unbought sticker's armed tap would buy.
TEST(Frame_HairShapeSticker, ReleasePutsBackWithoutPurchase) {
  ItemFixture f({0, 0, 0}, true);
  const Vector3 scale = f.sticker->transform()->localScale();
  f.Touch({{-0.6f, 0, 0}, {-1.2f, 0, 0}}, false);
  ASSERT_EQ(f.stage->calls, std::vector<std::string>{"select Sticker"});
  EXPECT_GT(f.sticker->transform()->localScale().x, scale.x + 0.1f);
  f.sticker->Release();
  f.h.Step(12);
  EXPECT_EQ(f.sticker->transform()->localScale(), scale);
  EXPECT_EQ(f.rowReleases, 1);
  EXPECT_EQ(f.stage->calls.size(), 1u);
  EXPECT_FALSE(f.sticker->_isEnabelBuyButton);
}

// At start the shadow is tinted (140, 45, 92, 100); NontouchScaling pulses the
// scale to 1.1 times twice over 0.8 s and ends where it began.
TEST(Frame_HairShapeSticker, ShadowAndNontouchScaling) {
  Harness h(FrameHarnessConfig());
  MakeStage(h, "Shadow");
  auto* sticker = MakeTool<Hair_Shape_Sticker>("Sticker", {});
  GameObject* shadow = Child(sticker->gameObject(), "Shadow");
  auto* a = shadow->AddComponent<SpriteRenderer>();
  auto* b = Child(shadow, "Inner")->AddComponent<SpriteRenderer>();
  h.Step();
  ASSERT_EQ(sticker->_shadow.Get(), shadow);
  for (SpriteRenderer* r : {a, b}) {
    EXPECT_NEAR(r->color().r, 140 / 255.0f, 1e-4f);
    EXPECT_NEAR(r->color().g, 45 / 255.0f, 1e-4f);
    EXPECT_NEAR(r->color().b, 92 / 255.0f, 1e-4f);
    EXPECT_NEAR(r->color().a, 100 / 255.0f, 1e-4f);
  }
  sticker->transform()->SetLocalScale({0.5f, 0.5f, 1});
  sticker->NontouchScaling();
  RunTo(h, Time::time() + 0.2f + 1.0f / 60);
  EXPECT_NEAR(sticker->transform()->localScale().x, 0.55f, 5e-3f);
  RunTo(h, Time::time() + 0.7f);
  EXPECT_NEAR(sticker->transform()->localScale().x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test
