#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_service.h"
#include "engine/render/test_support/render_test_util.h"
#include "module/effects/effects_test_support.h"

namespace Pavix::Module::ScreenEffect::Test {
namespace {

// Focus in closes the mask on the point (scale 2.5 to 0), focus out opens it
// (0 to 2.5) and then turns the fade white with its alpha kept; both leave the
// blocker on. The position is stored as screen fractions.
TEST(ScreenEffect_Focus, InAndOutOverTime) {
  EffectsStage s;
  Focus* focus = Manager().Focus();
  Counter ended;
  s.h.log().Clear();
  Effects().FocusIn({320, 540}, 1.0f, engine::tween::Ease::Linear, {}, ended.Bump());
  EXPECT_TRUE(s.h.log().Contains("called FocusIn"));
  EXPECT_EQ(focus->image()->color().a, 1.0f);
  EXPECT_EQ(focus->_material->GetVector(Focus::kMaskPosition), engine::Vector4(0.25f, 0.75f, 0, 0));
  EXPECT_EQ(focus->size(), 2.5f);
  s.h.Advance(0.5f);
  EXPECT_NEAR(focus->size(), 1.25f, 0.05f);
  s.h.Advance(0.55f);
  EXPECT_EQ(focus->size(), 0.0f);
  EXPECT_EQ(ended.calls, 1);
  EXPECT_TRUE(s.h.log().Contains("end"));
  EXPECT_TRUE(Blocking());

  Manager().Fade()->SetColor(engine::Color::Black());
  Manager().Fade()->SetAlpha(0.3f);
  // A curve: the second half of the time covers nothing, the first half all of it.
  engine::tween::AnimationCurve curve({{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
  Effects().FocusOut({640, 360}, 1.0f, curve, {}, ended.Bump());
  EXPECT_FALSE(focus->_isEaseType);
  EXPECT_EQ(focus->size(), 0.0f);
  s.h.Advance(0.55f);
  EXPECT_NEAR(focus->size(), 2.5f, 0.01f);
  EXPECT_EQ(ended.calls, 1);
  s.h.Advance(0.5f);
  EXPECT_EQ(ended.calls, 2);
  EXPECT_EQ(FadeColor(), engine::Color(1, 1, 1, 0.3f));
  EXPECT_TRUE(Blocking());
}

// The mask as drawn over a scene (the camera's clear colour): a white image
// with a round hole at the point, as wide as the scale in screen heights.
TEST(ScreenEffect_Focus, GoldenMaskAtTwoPointsAndScales) {
  struct Row { const char* golden; engine::Vector2 at; float scale; };
  for (const Row& r : {Row{"focus_centre_0.5", {160, 90}, 0.5f}, Row{"focus_upper_left_1.2", {80, 126}, 1.2f}}) {
    SCOPED_TRACE(r.golden);
    EffectsStage s(320, 180);
    Focus* focus = Manager().Focus();
    focus->SetAlpah(1.0f);
    focus->SetPosition(r.at);
    focus->SetSize(r.scale);
    s.h.Step();
    const engine::Image& frame = engine::CurrentRenderService()->frame();
    EXPECT_TRUE(engine::testing::MatchesGolden(frame, r.golden));
    // Inside the hole the scene shows; far outside the image covers it.
    const engine::Color32 inside = engine::testing::PixelAt(frame, static_cast<int>(r.at.x), 180 - 1 - static_cast<int>(r.at.y));
    const engine::Color32 corner = engine::testing::PixelAt(frame, 319, 0);
    EXPECT_LT(inside.r, 240);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.b, 255);
  }
}

}  // namespace
}  // namespace Pavix::Module::ScreenEffect::Test
