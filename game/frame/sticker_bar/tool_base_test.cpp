#include "game/frame/sticker_bar/tool_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "game/frame/sticker_bar/sticker_bar_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test {
namespace {

struct ToolFixture {
  Harness h{FrameHarnessConfig()};
  ToolBase* tool = nullptr;
  Pavix::Module::Input::UserInput* input = nullptr;
  GameObject* tip = nullptr;

  explicit ToolFixture(Vector3 at = {0, 0, 0}) {
    MakeStage(h, "Tools");
    tool = MakeTool<ToolBase>("Tool", at);
    tool->innerTag = "Brush";
    input = InputOf(tool);
    tip = tool->inner.Get();
    h.Step();
  }
  void Press() { input->onPress.Invoke(input); }
  void Drag() { input->onDrag.Invoke(input); }
  void Release() { input->onRelease.Invoke(input); }
  float Z() const { return tool->transform()->eulerAngles().z; }
  float ScaleX() const { return tool->transform()->localScale().x; }
  // Places the tool at world x and its tip at world y.
  void Place(float x, float tipY) {
    tool->transform()->SetPosition({x, 0, 0});
    tip->transform()->SetPosition({x, tipY, 0});
  }
  void Wait(float seconds) { RunTo(h, Time::time() + seconds); }
  // The first press (and its turn to angleUpper) over with.
  void FirstPressDone() {
    Press();
    Release();
    Wait(0.6f);
  }
};

// Only the first press raises actionHandOut (false, none) and turns the tool to
// angleUpper over 0.5 s; later presses leave the rotation alone. Pressed, the
// tool grows to pressScale in 0.1 s and the tip carries innerTag; released, "-1".
TEST(Frame_ToolBase, FirstPressTurnsAndHandsOut) {
  ToolFixture f;
  std::vector<std::pair<bool, Transform*>> handOuts;
  f.tool->SetHandAction([&](bool on, Transform* t) { handOuts.push_back({on, t}); });
  f.Press();
  EXPECT_EQ(handOuts, (std::vector<std::pair<bool, Transform*>>{{false, nullptr}}));
  EXPECT_EQ(f.tool->workingUpper, 0);
  EXPECT_EQ(f.tip->tag(), "Brush");
  f.Wait(0.25f);
  EXPECT_GT(f.Z(), 1.0f);
  EXPECT_LT(f.Z(), 29.0f);
  EXPECT_NEAR(f.ScaleX(), 1.2f, 1e-4f);
  f.Wait(0.3f);
  EXPECT_NEAR(f.Z(), 30.0f, 1e-3f);
  EXPECT_EQ(f.tool->workingUpper, 1);
  f.Release();
  EXPECT_EQ(f.tip->tag(), "-1");
  f.Wait(0.15f);
  EXPECT_NEAR(f.ScaleX(), 1.0f, 1e-4f);

  f.tool->transform()->SetEulerAngles({0, 0, 0});
  f.Press();
  f.Wait(0.6f);
  EXPECT_NEAR(f.Z(), 0.0f, 1e-3f) << "a later press does not turn";
  EXPECT_EQ(handOuts.size(), 1u);
}

// The tilt rule, step by step: never left of x 4.5 no tilt however low the tip;
// armed, a tip below 0 turns to angleUnder, above 0 back to angleUpper; a press
// mid-turn sets the state to 1.
TEST(Frame_ToolBase, TiltTable) {
  ToolFixture f({6, 0, 0});
  f.tool->isChangingRotation = true;
  f.FirstPressDone();
  struct Step {
    float x, tipY;
    bool press;      // a press instead of a drag step
    int state;       // workingUpper right after the step
    int stateAfter;  // workingUpper 0.6 s later
    float z;         // the rotation 0.6 s later
  };
  const Step steps[] = {
      {6.0f, -3.0f, false, 1, 1, 30.0f},   // never left of 4.5: nothing
      {4.6f, -3.0f, false, 1, 1, 30.0f},   // still right of it
      {4.4f, 1.0f, false, 1, 1, 30.0f},    // armed; tip above: upright stays
      {6.0f, -1.0f, false, 0, -1, 110.0f}, // armed for good: tip below turns under
      {6.0f, -1.0f, false, -1, -1, 110.0f},// tilted, tip still below: nothing
      {6.0f, 1.0f, false, 0, 1, 30.0f},    // tip above: back upright
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("x " + std::to_string(s.x) + ", tip " + std::to_string(s.tipY));
    f.Place(s.x, s.tipY);
    if (s.press) f.Press(); else f.Drag();
    EXPECT_EQ(f.tool->workingUpper, s.state);
    f.Wait(0.6f);
    EXPECT_EQ(f.tool->workingUpper, s.stateAfter);
    EXPECT_NEAR(f.Z(), s.z, 1e-3f);
  }
  EXPECT_TRUE(f.tool->isCheckingRotation);

  // A press mid-turn counts the tool as upright at once.
  f.Place(4.0f, -1.0f);
  f.Drag();
  ASSERT_EQ(f.tool->workingUpper, 0);
  f.Place(4.0f, 1.0f);
  f.Press();
  EXPECT_EQ(f.tool->workingUpper, 1);
}

// The idle pulse: from a release, 4 s untouched, then a pulse, then again 4 s
// after it; a press, SetNontouch(false) or Done stops it; stickers never pulse.
TEST(Frame_ToolBase, IdlePulse) {
  ToolFixture f;
  f.FirstPressDone();  // released at about t0
  const float t0 = Time::time() - 0.6f;
  auto pulsesBetween = [&](float from, float to) {
    RunTo(f.h, t0 + from);
    bool grew = false;
    while (Time::time() < t0 + to) {
      f.h.Step();
      grew = grew || f.ScaleX() > 1.001f;
    }
    return grew;
  };
  EXPECT_FALSE(pulsesBetween(0.7f, 3.95f));
  EXPECT_TRUE(pulsesBetween(4.0f, 4.8f));
  EXPECT_FALSE(pulsesBetween(4.85f, 8.75f)) << "the next wait starts when the pulse ends";
  EXPECT_TRUE(pulsesBetween(8.8f, 9.6f));

  struct Stop {
    const char* what;
    void (*stop)(ToolFixture&);
  };
  const Stop stops[] = {
      {"press", [](ToolFixture& t) { t.Press(); }},
      {"SetNontouch(false)", [](ToolFixture& t) { t.tool->SetNontouch(false); }},
      {"Done", [](ToolFixture& t) { t.tool->Done(); }},
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.what);
    ToolFixture g;
    g.FirstPressDone();
    s.stop(g);
    g.Wait(0.2f);
    const float base = g.ScaleX();
    bool grew = false;
    for (int i = 0; i < 6 * 60; ++i) {
      g.h.Step();
      grew = grew || g.ScaleX() > base + 1e-3f;
    }
    EXPECT_FALSE(grew);
  }
}

// CopyParticle twice within 0.5 s makes one copy at the tip; the tail, on by
// SetParticleOn(false), goes off when the cooldown runs out. A rate list
// shorter than the systems gives the others 0, with one log line.
TEST(Frame_ToolBase, CopyAndTailParticles) {
  ToolFixture f({1, 2, 0});
  GameObject* spark = GameObject::Create("Spark");
  spark->SetTag("Spark");
  f.tool->templateParticle = Ref<GameObject>(spark);
  std::vector<ParticleSystem*> tails;
  for (const char* name : {"TailA", "TailB"}) {
    auto* ps = Child(f.tool->gameObject(), name)->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 0.0f;
    tails.push_back(ps);
    f.tool->particleSystems.push_back(Ref<ParticleSystem>(ps));
  }
  f.tool->particleRates = {12.0f};
  auto rates = [&] {
    return std::vector<float>{tails[0]->emission.rateOverTime.constantMax, tails[1]->emission.rateOverTime.constantMax};
  };

  f.tool->SetParticleOn(false);
  EXPECT_EQ(rates(), (std::vector<float>{12.0f, 0.0f}));
  EXPECT_EQ(f.h.log().Count("2 tail particles but 1 rates"), 1);
  f.tool->SetParticleOn(true);
  f.Wait(0.3f);
  f.tool->SetParticleOn(true);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spark").size(), 2u);
  EXPECT_EQ(rates(), (std::vector<float>{12.0f, 0.0f}));
  f.Wait(0.25f);
  EXPECT_EQ(rates(), (std::vector<float>{0.0f, 0.0f})) << "the cooldown ran out";
  f.tool->SetParticleOn(true);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spark").size(), 3u);
  EXPECT_EQ(f.h.log().Count("2 tail particles but 1 rates"), 1);
}

// MoveOut(pos, cb) moves at 8 units a second and calls back 0.5 s of real
// time after arriving, also with the time scale at 0; MoveOut() goes to x 10.
TEST(Frame_ToolBase, MoveOut) {
  for (bool stopTime : {false, true}) {
    SCOPED_TRACE(stopTime ? "time scale 0" : "time scale 1");
    ToolFixture f;
    float calledAt = -1;
    const float start = Time::unscaledTime();
    f.tool->MoveOut({4, 0, 0}, [&] { calledAt = Time::unscaledTime() - start; });
    f.Wait(0.45f);
    EXPECT_LT(f.tool->transform()->position().x, 4.0f);
    f.Wait(0.1f);
    EXPECT_NEAR(f.tool->transform()->position().x, 4.0f, 1e-4f);
    if (stopTime) Time::SetTimeScale(0.0f);
    f.h.StepUntil([&] { return calledAt >= 0; }, 2.0f);
    EXPECT_NEAR(calledAt, 1.0f, 0.04f);
    Time::SetTimeScale(1.0f);
  }
  ToolFixture g({1, 2, 0});
  g.tool->MoveOut();
  g.Wait(0.85f);
  EXPECT_NEAR(g.tool->transform()->position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(g.tool->transform()->position().y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar::Test
