#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/image_codec.h"
#include "engine/render/render_service.h"
#include "module/effects/effects_test_support.h"
#include "module/effects/transition_tour.h"

namespace Pavix::Module::ScreenEffect::Test {
namespace {

// Writes the frame as PNG when QV_DEMO_SHOT_DIR names a folder (to look at it).
void SaveShotIfAsked(const std::string& name) {
  const char* dir = std::getenv("QV_DEMO_SHOT_DIR");
  if (!dir) return;
  std::vector<uint8_t> png = engine::EncodePng(engine::CurrentRenderService()->frame(), engine::PngChannels::RGB);
  std::ofstream(std::string(dir) + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

// The tour scenes moving back and forth through every transition: each load
// comes when its transition says (white 1 s, black 3 s, loading views 1.5 s
// after the show, the skeleton's open 0.6 s, focus 1 s), the scenes alternate,
// nothing is logged as an error or warning (but the frame view's background), and at the end nothing blocks and
// no loading view is left shown.
TEST(ScreenEffect_Tour, EveryTransitionBetweenTwoScenes) {
  TransitionTour::SetNextStep(0);
  engine::Harness h(EffectsConfig());
  ASSERT_TRUE(h.LoadScene("Effects_TourA"));
  const float settle = TransitionTour::kSettleSeconds;
  const float untilLoad[TransitionTour::kSteps] = {1.0f, 3.0f, 1.5f, 1.5f, 1.5f, 0.6f, 1.0f};
  const char* shots[TransitionTour::kSteps] = {"white", "black", "progress", "frames", "text", "skeleton", "focus"};
  std::string scene = "Effects_TourA";
  float sinceLoad = 0.0f;
  for (int step = 0; step < TransitionTour::kSteps; ++step) {
    SCOPED_TRACE(shots[step]);
    const float expected = settle + untilLoad[step];
    float t = settle + untilLoad[step] / 2;
    h.Advance(t - sinceLoad);
    SaveShotIfAsked(std::string("tour_") + std::to_string(step) + "_" + shots[step] + ".png");
    while (t < expected + 0.5f && h.engine().scenes().activeSceneName() == scene) {
      h.Step();
      t += 1 / 60.0f;
    }
    EXPECT_NEAR(t, expected, 0.1f);
    const std::string next = scene == "Effects_TourA" ? "Effects_TourB" : "Effects_TourA";
    EXPECT_EQ(h.engine().scenes().activeSceneName(), next);
    scene = next;
    sinceLoad = 0.3f;
    h.Advance(sinceLoad);
    SaveShotIfAsked(std::string("tour_") + std::to_string(step) + "_" + shots[step] + "_after.png");
  }
  h.Advance(1.2f);
  EXPECT_FALSE(Blocking());
  EXPECT_FALSE(Manager().LoadingProgress()->gameObject()->activeSelf());
  EXPECT_FALSE(Manager().LoadingSprite()->gameObject()->activeSelf());
  EXPECT_FALSE(Manager().LoadingSpriteNoBG()->gameObject()->activeSelf());
  EXPECT_FALSE(Effects().isSpinePlaying());
  EXPECT_EQ(FadeAlpha(), 0.0f);
  // The frame view keeps its background from one show to the next, so asking for it again warns.
  for (const engine::LogRecord& l : h.log().Records()) {
    const bool backgroundAgain = l.text == "이미 Background가 활성화 되어 있습니다.";
    EXPECT_TRUE(backgroundAgain || l.level == engine::LogLevel::Info) << l.text;
  }
}

}  // namespace
}  // namespace Pavix::Module::ScreenEffect::Test
