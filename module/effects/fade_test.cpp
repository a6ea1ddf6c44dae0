#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "module/effects/effects_test_support.h"

namespace Pavix::Module::ScreenEffect::Test {
namespace {

using engine::Color;

// Each fade on the stepped clock: the fade's colour and its alpha right after
// the call, at 0.5 s and at 1 s (and at 3 s for black), after what came before;
// the blocker is on until the end, which switches it off and calls back once.
TEST(ScreenEffect_Fade, AlphaOverTimeAfterWhatCameBefore) {
  using Op = void (ScreenExtension::*)(ScreenExtension::Action, ScreenExtension::Action);
  struct Row {
    const char* name;
    Op before;  // run to its end first (null: a fresh fade view)
    Op op;
    const char* log;
    Color color;
    std::vector<float> alphas;  // at 0, 0.5, 1 s (then 3 s)
    float end;                  // seconds to the end callback
  };
  const Color white = Color::White(), black = Color::Black();
  const Row rows[] = {
      {"white in", nullptr, &ScreenExtension::FadeInWithWhite, "called FadeInWithWhite", white, {0, 0.5f, 1}, 1},
      {"black in", nullptr, &ScreenExtension::FadeInWithBlack, "called FadeInWithBlack", black, {0, 1 / 6.f, 1 / 3.f, 1}, 3},
      {"out keeps the colour", &ScreenExtension::FadeInWithBlack, &ScreenExtension::FadeOut, "called FadeOut", black,
       {1, 0.5f, 0}, 1},
      {"out with white", &ScreenExtension::FadeInWithBlack, &ScreenExtension::FadeOutWithWhite, "called FadeOut", white,
       {1, 0.5f, 0}, 1},
      {"out with black", nullptr, &ScreenExtension::FadeOutWithBlack, "called FadeOut", black, {1, 0.5f, 0}, 1},
      {"white in after out", &ScreenExtension::FadeOut, &ScreenExtension::FadeInWithWhite, "called FadeInWithWhite",
       white, {0, 0.5f, 1}, 1},
      {"white in after black in", &ScreenExtension::FadeInWithBlack, &ScreenExtension::FadeInWithWhite,
       "called FadeInWithWhite", white, {1, 1, 1}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EffectsStage s;
    if (r.before) {
      (Effects().*r.before)({}, {});
      s.h.Advance(3.1f);
    }
    Counter ended;
    s.h.log().Clear();
    (Effects().*r.op)(ended.Bump(), {});
    EXPECT_TRUE(s.h.log().Contains(r.log));
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(FadeColor().r, r.color.r);
    EXPECT_EQ(FadeColor().b, r.color.b);
    const float at[] = {0, 0.5f, 1, 3};
    float now = 0;
    for (size_t i = 0; i < r.alphas.size(); ++i) {
      s.h.Advance(at[i] - now);
      now = at[i];
      EXPECT_NEAR(FadeAlpha(), r.alphas[i], 0.02f) << "at " << at[i] << " s";
      if (at[i] < r.end - 0.05f) {
        EXPECT_EQ(ended.calls, 0) << "at " << at[i] << " s";
        EXPECT_TRUE(Blocking()) << "at " << at[i] << " s";
      }
    }
    s.h.Advance(r.end + 0.05f - now);
    EXPECT_EQ(ended.calls, 1);
    EXPECT_FALSE(Blocking());
  }
}

// A fade started while another runs on the same image: both run to their ends
// (the later one writes last), both call back, and the blocker ends off.
TEST(ScreenEffect_Fade, TwoFadesOnOneImageBothEndAndCallBack) {
  EffectsStage s;
  Counter in, out;
  Effects().FadeInWithWhite(in.Bump());
  Effects().FadeOut(out.Bump());
  s.h.Advance(0.5f);
  EXPECT_NEAR(FadeAlpha(), 0.5f, 0.02f);
  EXPECT_TRUE(Blocking());
  s.h.Advance(0.55f);
  EXPECT_EQ(in.calls, 1);
  EXPECT_EQ(out.calls, 1);
  EXPECT_NEAR(FadeAlpha(), 0.0f, 1e-4f);
  EXPECT_FALSE(Blocking());
}

// The scene frame destroys "Canvas/Fade" after a loading transition: the next
// read makes a new view as the template has it (white, clear), first among the
// canvas's children, with the blocker still drawn last.
TEST(ScreenEffect_Fade, DestroyedFadeIsMadeAnewFromTheTemplate) {
  EffectsStage s;
  Effects().FadeInWithBlack();
  s.h.Advance(3.1f);
  ASSERT_EQ(FadeColor(), Color::Black());
  engine::GameObject* old = engine::GameObject::Find("ScreenEffectManager/Canvas/Fade");
  ASSERT_NE(old, nullptr);
  engine::Destroy(old);
  s.h.Step();
  Fade* fresh = Manager().Fade();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->image()->color(), Color(1, 1, 1, 0));
  EXPECT_FALSE(fresh->image()->raycastTarget);
  engine::Transform* canvas = Manager().canvas()->transform();
  EXPECT_EQ(canvas->GetChild(0), fresh->transform());
  EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1)->gameObject()->GetComponent<engine::ui::Image>(),
            Manager().blockImage());
}

// The idle overlays (the clear fade and the blocker) send nothing to the
// rasterizer; a fade under way is one full-screen command.
TEST(ScreenEffect_Fade, IdleOverlaysDrawNothing) {
  EffectsStage s;
  auto commands = [] {
    engine::DrawList list;
    engine::CurrentRenderService()->BuildDrawList(*engine::Camera::main(), 1280, 720, list);
    return list.commands.size();
  };
  const size_t scene = commands();
  Manager().Fade();
  Manager().SetTouchable(true);
  s.h.Step();
  EXPECT_EQ(commands(), scene);
  Manager().Fade()->SetAlpha(0.5f);
  EXPECT_EQ(commands(), scene + 1);
}

// SetColor keeps the alpha; Change leaves a running fade alone and calls back.
TEST(ScreenEffect_Fade, SetColorKeepsAlphaAndChangeCallsBack) {
  EffectsStage s;
  Fade* fade = Manager().Fade();
  fade->SetAlpha(0.4f);
  fade->SetColor({0.2f, 0.3f, 0.4f, 1.0f});
  EXPECT_EQ(fade->image()->color(), Color(0.2f, 0.3f, 0.4f, 0.4f));
  Counter done;
  fade->Change(1.0f, 0.2f, engine::tween::Ease::Linear, done.Bump());
  fade->Change(0.0f, 0.4f, engine::tween::Ease::Linear);
  s.h.Advance(0.25f);
  EXPECT_EQ(done.calls, 1);
  s.h.Advance(0.2f);
  EXPECT_NEAR(fade->image()->color().a, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Pavix::Module::ScreenEffect::Test
