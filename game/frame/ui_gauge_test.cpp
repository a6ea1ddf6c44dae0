#include "game/frame/ui_gauge.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/frame/widget_test_support.h"

using namespace engine;
using UiImage = engine::ui::Image;
using engine::ui::RectMask2D;
using engine::ui::RectTransform;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

RectTransform* Ui(const std::string& name, Vector2 size, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  go->ReplaceTransform(std::make_unique<RectTransform>());
  auto* rt = static_cast<RectTransform*>(go->transform());
  if (parent) rt->SetParent(parent, false);
  rt->SetSizeDelta(size);
  return rt;
}

struct GaugeFixture {
  Harness h{FrameHarnessConfig()};
  RectTransform* root = nullptr;
  RectTransform* area = nullptr;
  UiImage* icon = nullptr;
  UIGauge* gauge = nullptr;

  explicit GaugeFixture(bool vertical, float scaleX = 1.0f) {
    root = Ui("Gauge", {60, 220});
    root->gameObject()->SetActive(false);
    root->SetLocalScale({scaleX, 1, 1});
    Ui("Back", {60, 220}, root)->gameObject()->AddComponent<UiImage>();
    area = Ui("Mask", vertical ? Vector2{40, 200} : Vector2{200, 40}, root);
    area->gameObject()->AddComponent<RectMask2D>();
    Ui("Fill", {40, 200}, area)->gameObject()->AddComponent<UiImage>();
    icon = Ui("Icon", {30, 30}, area)->gameObject()->AddComponent<UiImage>();
    gauge = root->gameObject()->AddComponent<UIGauge>();
    gauge->rectTransform = Ref<RectTransform>(area);
    gauge->icon = Ref<UiImage>(icon);
    gauge->vertical = vertical;
    root->gameObject()->SetActive(true);
  }
  Vector4 Padding() const { return area->GetComponent<RectMask2D>()->padding; }
};

// SetValue in both directions: the paddings and the icon on the fill edge; a
// value above 1 is full; the horizontal padding is divided by the gauge's x scale.
TEST(Frame_UIGauge, SetValuePaddingsBothWays) {
  struct Case { bool vertical; float scaleX, value; Vector4 padding; Vector3 iconAt; };
  const Case cases[] = {
      {true, 1, 0.0f, {0, 0, 0, 200}, {0, -100, 0}},
      {true, 1, 0.25f, {0, 0, 0, 150}, {0, -50, 0}},
      {true, 1, 1.7f, {0, 0, 0, 0}, {0, 100, 0}},
      {false, 1, 0.5f, {0, 0, 100, 0}, {0, 0, 0}},
      {false, 2, 0.25f, {0, 0, 75, 0}, {-50, 0, 0}},
      {false, 1, 1.7f, {0, 0, 0, 0}, {100, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << c.value << " x" << c.scaleX);
    GaugeFixture f(c.vertical, c.scaleX);
    EXPECT_FLOAT_EQ(f.gauge->MaskSize(), 200.0f);
    f.gauge->SetValue(c.value);
    EXPECT_EQ(f.Padding(), c.padding);
    EXPECT_EQ(f.icon->transform()->localPosition(), c.iconAt);
  }
}

// The fill moves 0.2 of the length a second, 5 s from empty to full, and stops
// at the first frame at or past the target; it never goes down.
TEST(Frame_UIGauge, FillsAtAFixedSpeedAndNeverGoesDown) {
  GaugeFixture f(true);
  bool slid = false;
  const float x0 = f.root->localPosition().x;
  f.gauge->In(4, [&] { slid = true; });
  const float t0 = Time::time();
  f.gauge->SetCount(4);
  RunTo(f.h, t0 + 2.5f);
  EXPECT_NEAR(f.gauge->ShownValue(), 0.5f, 0.01f);
  EXPECT_TRUE(slid);
  EXPECT_NEAR(f.root->localPosition().x, x0 + 158, 1e-3f);
  RunTo(f.h, t0 + 4.9f);
  EXPECT_LT(f.gauge->ShownValue(), 1.0f);
  RunTo(f.h, t0 + 5.1f);
  EXPECT_GE(f.gauge->ShownValue(), 1.0f);
  EXPECT_LT(f.gauge->ShownValue(), 1.0f + 0.2f / 60 + 1e-4f) << "at most one step past";
  EXPECT_EQ(f.Padding(), Vector4(0, 0, 0, 0));

  f.gauge->SetCount(1);  // a lower target: the shown fill stays
  const float full = f.gauge->ShownValue();
  RunTo(f.h, t0 + 6.0f);
  EXPECT_FLOAT_EQ(f.gauge->ShownValue(), full);

  bool out = false;
  f.gauge->Out([&] { out = true; });
  RunTo(f.h, t0 + 6.6f);
  EXPECT_TRUE(out);
  EXPECT_FALSE(f.root->gameObject()->activeSelf());
  EXPECT_NEAR(f.root->localPosition().x, x0, 1e-3f);
}

// A horizontal gauge: In resets and shows it without a slide or a callback; Out
// leaves it shown.
TEST(Frame_UIGauge, HorizontalInAndOutDoNotSlide) {
  GaugeFixture f(false);
  f.gauge->SetValue(0.8f);
  f.root->gameObject()->SetActive(false);
  bool called = false;
  const Vector3 at = f.root->localPosition();
  f.gauge->In(10, 300, [&] { called = true; });
  EXPECT_TRUE(f.root->gameObject()->activeSelf());
  EXPECT_EQ(f.Padding(), Vector4(0, 0, 200, 0));
  f.gauge->Out([&] { called = true; });
  f.h.Advance(1.0f);
  EXPECT_FALSE(called);
  EXPECT_EQ(f.root->localPosition(), at);
  EXPECT_TRUE(f.root->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
