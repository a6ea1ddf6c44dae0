#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "module/effects/effects_test_support.h"

namespace Pavix::Module::ScreenEffect::Test {
namespace {

SpriteList Frames(int n) {
  SpriteList out;
  for (int i = 0; i < n; ++i) out.push_back(std::make_shared<engine::Sprite>());
  return out;
}

// The index in `frames` of the sprite `image` shows; -1 for another one.
int ShownIndex(const SpriteList& frames, const engine::ui::Image* image) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i] == image->sprite()) return static_cast<int>(i);
  return -1;
}

// Frame ticks of the frame-animation view at 10 a second, sampled between
// ticks: the first tick shows frame 0 again (the show already did), then each
// frame in turn; a shorter list put in mid-cycle wraps into it; an empty list
// shows none and never advances; rate 0 never ticks.
TEST(ScreenEffect_Frames, TicksShowEachFrameInTurn) {
  struct Row {
    const char* name;
    int frames;
    float rate;
    std::vector<int> shown;   // at the show, then after each of the ticks
    int replaceAfter = -1;    // ticks before the list is replaced by a 2-frame one
  };
  const Row rows[] = {
      {"one frame", 1, 10, {0, 0, 0, 0}},
      {"two frames", 2, 10, {0, 0, 1, 0, 1}},
      {"three frames", 3, 10, {0, 0, 1, 2, 0, 1}},
      {"shorter list after frame 2", 3, 10, {0, 0, 1, 2, 0, 1, 0}, 3},
      {"empty list", 0, 10, {-1, -1, -1, -1}},
      {"rate 0", 3, 0, {0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EffectsStage s;
    LoadingSprite* view = Manager().LoadingSprite();
    view->animationSprites = Frames(r.frames);
    Effects().ShowLoadingSprite(r.rate, true);
    const engine::ui::Image* image = view->animationImage.Get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ShownIndex(view->animationSprites, image), r.shown[0]);
    s.h.Advance(0.05f);
    for (size_t i = 1; i < r.shown.size(); ++i) {
      if (static_cast<int>(i) - 1 == r.replaceAfter) view->animationSprites = Frames(2);
      s.h.Advance(0.1f);
      EXPECT_EQ(ShownIndex(view->animationSprites, image), r.shown[i]) << "tick " << i;
    }
    if (r.frames == 0) {
      EXPECT_EQ(view->curSpriteIndex(), 0);
    }
  }
}

// The progress view at the defaults: its frames and the self-moving bar,
// which fills in about 2 s and starts over; without autoSliding the bar stays
// where the caller puts it. Hiding stops both.
TEST(ScreenEffect_Progress, BarWrapsAtAboutTwoSeconds) {
  EffectsStage s;
  LoadingProgress* view = Manager().LoadingProgress();
  view->animationSprites = Frames(2);
  engine::ui::Slider* slider = Effects().ShowLoadingProgress(true);
  ASSERT_EQ(slider, view->slider.Get());
  EXPECT_EQ(slider->value(), 0.0f);
  s.h.Advance(1.05f);
  EXPECT_NEAR(slider->value(), 0.5f, 0.051f);
  EXPECT_EQ(ShownIndex(view->animationSprites, view->animationImage.Get()), 1);  // ticks 1..10 end on frame 1
  float last = slider->value(), wrappedAt = -1, t = 1.05f;
  while (t < 3.0f && wrappedAt < 0) {
    s.h.Step();
    t += 1 / 60.0f;
    if (slider->value() < last) wrappedAt = t;
    last = slider->value();
  }
  EXPECT_NEAR(wrappedAt, 2.0f, 0.12f);
  EXPECT_LT(slider->value(), 0.06f);

  Effects().HideLoadingProgress();
  s.h.Step();
  EXPECT_FALSE(view->gameObject()->activeSelf());
  slider->SetValue(0.3f);
  view->gameObject()->SetActive(true);  // shown again from outside: the routines stay stopped
  s.h.Advance(0.5f);
  EXPECT_EQ(slider->value(), 0.3f);
  view->gameObject()->SetActive(false);

  slider = Effects().ShowLoadingProgress(false, 8, 0.05f);
  slider->SetValue(0.4f);
  s.h.Advance(0.5f);
  EXPECT_EQ(slider->value(), 0.4f);
}

// The text view cycles "Now Loading" to "Now Loading..." at each tick, from
// "Now Loading." at the first tick after creation, and goes on where it
// stopped at the next show.
TEST(ScreenEffect_TextView, TextCycleIsNeverReset) {
  EffectsStage s;
  ::LoadingSpriteNoBG* view = Manager().LoadingSpriteNoBG();
  view->animationSprites = Frames(3);
  Effects().ShowLoadingSpriteNoBG(10, true);
  const engine::ui::Text* text = view->loadingText.Get();
  ASSERT_NE(text, nullptr);
  const std::vector<std::string> expected = {"Now Loading.", "Now Loading..", "Now Loading...", "Now Loading",
                                             "Now Loading."};
  s.h.Advance(0.05f);
  for (const std::string& e : expected) {
    s.h.Advance(0.1f);
    EXPECT_EQ(text->text(), e);
  }
  Effects().HideLoadingSpriteNoBG();
  s.h.Step();
  Effects().ShowLoadingSpriteNoBG(10, true);
  s.h.Advance(0.15f);
  EXPECT_EQ(text->text(), "Now Loading..");
  EXPECT_EQ(view->curTextIndex(), 2);
}

// Background switches: the frame view's turns opaque white or clear and warns
// when it already is; the text view's only warns.
TEST(ScreenEffect_Background, SwitchAndItsWarnings) {
  EffectsStage s;
  LoadingSprite* frames = Manager().LoadingSprite();
  ::LoadingSpriteNoBG* text = Manager().LoadingSpriteNoBG();
  struct Row { bool noBG; bool active; float alphaAfter; const char* warning; };
  const Row rows[] = {
      {false, false, 0, "이미 Background가 비활성화 되어 있습니다."},
      {false, true, 1, nullptr},
      {false, true, 1, "이미 Background가 활성화 되어 있습니다."},
      {false, false, 0, nullptr},
      {true, false, 0, "이미 Background가 비활성화 되어 있습니다."},
      {true, true, 0, nullptr},
  };
  for (const Row& r : rows) {
    s.h.log().Clear();
    if (r.noBG) text->ActiveBackground(r.active);
    else frames->ActiveBackground(r.active);
    const engine::ui::Image* bg = r.noBG ? text->backgroundImage() : frames->backgroundImage();
    EXPECT_EQ(bg->color().a, r.alphaAfter);
    if (r.warning) {
      EXPECT_TRUE(s.h.log().ContainsAt(engine::LogLevel::Warning, r.warning));
    } else {
      EXPECT_FALSE(s.h.log().ContainsAt(engine::LogLevel::Warning, "Background"));
    }
  }
}

}  // namespace
}  // namespace Pavix::Module::ScreenEffect::Test
