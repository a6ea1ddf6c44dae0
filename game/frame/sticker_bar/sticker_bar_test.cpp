#include "game/frame/sticker_bar/sticker_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/frame/sticker_bar/sticker_bar_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test {
namespace {

constexpr float kGap = 1.3f;
constexpr float kLength = 6 * kGap;  // one set of six

struct BarDef {
  bool vertical = true;
  float startPos = 3.0f;
  int count = 6;
  float gap = kGap;
  const char* dragSound = "";
  bool guide = false;
};

struct BarFixture {
  Harness h{FrameHarnessConfig()};
  StickerBar* bar = nullptr;
  Pavix::Module::Input::UserInput* back = nullptr;
  StickerSet* sets[2] = {};
  std::vector<StickerBase*> stickers[2];  // as the scene gave them

  explicit BarFixture(const BarDef& def = {}) {
    MakeStage(h, "Bars");
    if (*def.dragSound) UseSounds({def.dragSound, "topping_topping_guide"});
    GameObject* go = GameObject::Create("Bar");
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({2, 20});
    box->SetOffset({2, 0});
    back = go->AddComponent<Pavix::Module::Input::UserInput>();
    back->touchCollider = Ref<Collider2D>(box);
    back->colliderType = Pavix::Module::Input::UserInput::EColliderType::Box;
    back->useDrag = true;
    back->boundraryScreen = false;
    bar = go->AddComponent<StickerBar>();
    bar->isVertical = def.vertical;
    bar->startPos = def.startPos;
    bar->dragSound = def.dragSound;
    for (int i = 0; i < 2; ++i) {
      sets[i] = Child(go, "Set" + std::to_string(i))->AddComponent<StickerSet>();
      sets[i]->index = i;
      sets[i]->gap = def.gap;
      for (int j = 0; j < def.count; ++j) {
        auto* s = MakeTool<StickerBase>("S" + std::to_string(i) + std::to_string(j), {});
        s->transform()->SetParent(sets[i]->transform(), false);
        s->price = 7;
        s->index = j;
        sets[i]->stickers.push_back(Ref<StickerBase>(s));
        stickers[i].push_back(s);
      }
      bar->sets.push_back(Ref<StickerSet>(sets[i]));
    }
    if (def.guide) {
      GameObject* guide = Child(go, "Guide", {0, 3, 0});
      auto* area = guide->AddComponent<BoxCollider2D>();
      area->SetSize({0.4f, 0.4f});
      area->SetIsTrigger(true);
      bar->touchGuide = Ref<StickerCheckTouchGuide>(guide->AddComponent<StickerCheckTouchGuide>());
    }
    h.Step();
  }
  float Y(StickerBase* s) const { return s->transform()->position().y; }
  float X(StickerBase* s) const { return s->transform()->position().x; }
  std::vector<StickerBase*> Held(int set) const {
    std::vector<StickerBase*> out;
    for (auto& r : sets[set]->stickers) out.push_back(r.Get());
    return out;
  }
};

// The layout from _firstIdx 0: set 0's first sticker at startPos + g, its
// second at startPos, set 1 one set length below; prices 7 become 4 and the
// input is off. SetCustomPosition(count - 2) brings the last two stickers of
// set 0 to the places of the first two, and stays there.
TEST(Frame_StickerBar, Layout) {
  BarFixture f;
  EXPECT_NEAR(f.bar->gap, kLength, 1e-5f);
  EXPECT_NEAR(f.Y(f.stickers[0][0]), 3.0f + kGap, 1e-4f);
  EXPECT_NEAR(f.Y(f.stickers[0][1]), 3.0f, 1e-4f);
  EXPECT_NEAR(f.Y(f.stickers[1][0]), 3.0f + kGap - kLength, 1e-4f);
  EXPECT_NEAR(f.Y(f.stickers[0][5]), 3.0f + kGap - 5 * kGap, 1e-4f);
  for (int i = 0; i < 2; ++i)
    for (StickerBase* s : f.stickers[i]) {
      EXPECT_EQ(s->price, 4);
      EXPECT_FALSE(InputOf(s)->enabled());
    }
  EXPECT_FALSE(f.back->enabled());

  f.bar->SetCustomPosition(4);
  f.h.Step(2);
  EXPECT_EQ(f.bar->_firstIdx, 4);
  EXPECT_NEAR(f.Y(f.stickers[0][5]), 3.0f, 1e-4f);
  EXPECT_NEAR(f.Y(f.stickers[0][4]), 3.0f + kGap, 1e-4f);
  EXPECT_EQ(f.Held(0), f.stickers[0]) << "no wrap";
  EXPECT_NEAR(f.Y(f.stickers[1][0]), f.Y(f.stickers[0][0]) - kLength, 1e-4f);

  BarFixture g({.vertical = false, .startPos = -7.15f});
  EXPECT_NEAR(g.X(g.stickers[0][0]), -7.15f, 1e-4f);
  EXPECT_NEAR(g.X(g.stickers[0][1]), -7.15f + kGap, 1e-4f);
  EXPECT_NEAR(g.X(g.stickers[1][0]), -7.15f + kLength, 1e-4f);
  EXPECT_EQ(g.Held(0), g.stickers[0]);
}

// Set 0 laid out below 2.5 swaps on the first frame: set 1's stickers then
// stand above set 0's.
TEST(Frame_StickerBar, LowStartSwapsOnFirstFrame) {
  BarFixture f({.startPos = 0.0f});
  EXPECT_EQ(f.Held(0), f.stickers[1]);
  EXPECT_EQ(f.Held(1), f.stickers[0]);
  EXPECT_NEAR(f.Y(f.stickers[0][0]), kGap, 1e-4f) << "the stickers did not move";
  EXPECT_NEAR(f.Y(f.stickers[1][0]), kGap + kLength, 1e-4f);
  EXPECT_NEAR(f.bar->_offset, 0.0f, 1e-6f);
}

// Steps of any length: set 0 wraps once per set length it left its range by,
// every sticker ends where the step put it modulo two set lengths, and set 0
// comes to rest in its range.
TEST(Frame_StickerBar, WrapTable) {
  struct Row {
    bool vertical;
    float step;
    int wraps;
  };
  const Row rows[] = {
      {true, 2.0f, 0},   {true, 7.0f, 1},   {true, 14.6f, 2}, {true, -5.0f, 1},
      {true, -13.0f, 2}, {false, 5.0f, 1},  {false, 12.0f, 2}, {false, -4.0f, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.vertical ? "vertical" : "horizontal") + " step " + std::to_string(r.step));
    BarFixture f({.vertical = r.vertical, .startPos = r.vertical ? 3.0f : -7.15f});
    std::vector<float> before;
    auto along = [&](StickerBase* s) { return r.vertical ? f.Y(s) : -f.X(s); };
    for (int i = 0; i < 2; ++i)
      for (StickerBase* s : f.stickers[i]) before.push_back(along(s));
    f.bar->OnDrag(r.step);
    f.h.Step();
    EXPECT_EQ(f.Held(0), f.stickers[r.wraps % 2]);
    size_t k = 0;
    for (int i = 0; i < 2; ++i)
      for (StickerBase* s : f.stickers[i]) {
        const float turns = (along(s) - (before[k++] + r.step)) / (2 * kLength);
        EXPECT_NEAR(turns, std::round(turns), 1e-4f) << s->name();
      }
    const Vector3 p = f.sets[0]->transform()->localPosition();
    if (r.vertical) {
      EXPECT_GE(p.y, 2.5f);
      EXPECT_LE(p.y, kLength + 2.5f);
    } else {
      EXPECT_GE(p.x, -(2.5f * kGap + kLength));
      EXPECT_LE(p.x, -2.5f * kGap);
    }
    EXPECT_NEAR(f.bar->_offset, r.wraps ? 0.0f : r.step, 1e-5f);
  }
}

// The drag sound: the first step after a reset, a turn with a step above 0.1,
// and a wrap's jump of one set length.
TEST(Frame_StickerBar, DragSoundTable) {
  BarFixture f({.dragSound = "drag_sound"});
  struct Row {
    const char* what;
    bool reset;
    float step;
    int plays;
  };
  const Row rows[] = {
      {"first step", false, 0.05f, 1},
      {"same way", false, 0.05f, 0},
      {"small turn", false, -0.05f, 0},
      {"turn above 0.1", false, -0.2f, 1},
      {"same way", false, -0.3f, 0},
      {"wrap's jump (+L)", false, -6.0f, 1},
      {"same way as the jump", false, 0.15f, 0},
      {"after a reset", true, 0.01f, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const int before = Plays("drag_sound");
    if (r.reset) f.bar->OnResetDelta();
    f.bar->OnDrag(r.step);
    f.h.Step();
    EXPECT_EQ(Plays("drag_sound") - before, r.plays);
  }
}

// The background: held in place while dragged, its vertical steps scroll the
// bar, the guide pauses while it is held; dragged left of its area the touch
// ends.
TEST(Frame_StickerBar, BackgroundDrag) {
  BarFixture f({.guide = true});
  f.bar->EnableInput(true);
  int releases = 0;
  f.back->onRelease.AddListener([&](Pavix::Module::Input::UserInput*) { ++releases; });
  GroupTouchGuide* guide = f.bar->touchGuide->_touchGuide.Get();
  f.h.Press(Screen({2, 0, 0}));
  f.h.Step();
  EXPECT_FALSE(guide->IsPlaying());
  f.h.MoveTo(Screen({2, 0.5f, 0}));
  f.h.Step();
  f.h.MoveTo(Screen({1.5f, 1.0f, 0}));
  f.h.Step();
  EXPECT_NEAR(f.bar->_offset, 1.0f, 1e-4f);
  EXPECT_EQ(f.bar->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(releases, 0);
  f.h.MoveTo(Screen({0.8f, 1.2f, 0}));
  f.h.Step();
  EXPECT_EQ(releases, 1) << "left of the area ends the touch";
  EXPECT_TRUE(guide->IsPlaying());
  f.h.MoveTo(Screen({0.5f, 3.0f, 0}));
  f.h.Step();
  EXPECT_NEAR(f.bar->_offset, 1.2f, 1e-4f) << "no more steps after the touch ended";
  EXPECT_EQ(f.bar->transform()->localPosition(), Vector3(0, 0, 0));
  f.h.Release(Screen({0.5f, 3.0f, 0}));
  f.h.Step();
  EXPECT_EQ(releases, 1);

  // Disabled, the bar leaves the background's events.
  f.bar->SetEnabled(false);
  f.h.Press(Screen({2, 0, 0}));
  f.h.Step();
  f.h.MoveTo(Screen({2, 1, 0}));
  f.h.Step();
  EXPECT_NEAR(f.bar->_offset, 1.2f, 1e-4f);
}

// The finger guide hints the sticker that entered its area last, every 4 s of
// idle, with its sound.
TEST(Frame_StickerBar, GuideHintsLastEntered) {
  BarFixture f({.dragSound = "drag_sound", .guide = true});
  f.h.Step();
  GroupTouchGuide* guide = f.bar->touchGuide->_touchGuide.Get();
  ASSERT_TRUE(guide);
  ASSERT_EQ(guide->touchObjects.size(), 1u);
  EXPECT_EQ(guide->touchObjects[0].Get(), f.stickers[0][1]->gameObject());
  f.bar->OnDrag(kGap);
  f.h.Step(2);
  ASSERT_EQ(guide->touchObjects.size(), 1u);
  EXPECT_EQ(guide->touchObjects[0].Get(), f.stickers[0][2]->gameObject());
  const int before = Plays("topping_topping_guide");
  bool grew = false;
  for (int i = 0; i < 5 * 60; ++i) {
    f.h.Step();
    grew = grew || f.stickers[0][2]->transform()->localScale().x > 1.01f;
  }
  EXPECT_TRUE(grew);
  EXPECT_GE(Plays("topping_topping_guide") - before, 1);
}

// A set of length 0 (no stickers, or gap 0) does not wrap: one log line, no hang.
TEST(Frame_StickerBar, ZeroLengthDoesNotWrap) {
  for (BarDef def : {BarDef{.count = 0}, BarDef{.gap = 0.0f}}) {
    BarFixture f(def);
    f.h.Step(3);
    EXPECT_EQ(f.h.log().Count("it does not wrap"), 1);
  }
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test
