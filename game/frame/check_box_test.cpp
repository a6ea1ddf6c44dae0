#include "game/frame/check_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/widget_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

struct BoxFixture {
  Harness h{FrameHarnessConfig()};
  GameObject* root = nullptr;
  CheckBox* box = nullptr;
  Pavix::Module::Input::UserInput* button = nullptr;
  GameObject* guide = nullptr;
  std::vector<std::string> calls;
  float t0 = 0;

  BoxFixture() {
    root = GameObject::Create("CheckBox");
    root->SetActive(false);
    root->transform()->SetPosition({0, -3, 0});
    button = MakeTouch("Button", root);
    guide = MakeParticles(root, "Guide", false);
    box = root->AddComponent<CheckBox>();
    box->checkBox = Ref<Pavix::Module::Input::UserInput>(button);
    box->touchGuideParticle = Ref<GameObject>(guide);
    box->isTouchGuide = true;
    root->SetActive(true);
    h.Step();  // Start
    t0 = Time::time();
  }
  void In(float delay) {
    auto note = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
    box->In(1.8f, note("in"), note("out"), note("press"), note("release"), delay);
  }
  void At(float seconds) { RunTo(h, t0 + seconds); }
  float Y() const { return root->transform()->localPosition().y; }
};

// The whole life of the box on the stepped clock: no input during the delay and
// the slide, then the pulse and the guide (4 s off, 2.5 s on), the press dip,
// and the release sliding it out before `outCallback`.
TEST(Frame_CheckBox, SlidesInWaitsWithTheGuideAndGoesOutOnRelease) {
  BoxFixture f;
  EXPECT_FALSE(f.button->enabled());
  EXPECT_FALSE(f.guide->activeSelf());
  f.In(1.0f);
  f.At(0.9f);
  EXPECT_FALSE(f.button->enabled());
  EXPECT_FLOAT_EQ(f.Y(), -3.0f);
  f.At(1.4f);
  EXPECT_FALSE(f.button->enabled()) << "no press while sliding in";
  EXPECT_GT(f.Y(), -3.0f);
  EXPECT_TRUE(f.calls.empty());
  f.At(1.75f);
  EXPECT_TRUE(f.button->enabled());
  EXPECT_NEAR(f.Y(), 1.8f, 1e-4f);
  EXPECT_EQ(f.calls, std::vector<std::string>{"in"});
  f.At(2.45f);
  const float pulse = f.button->transform()->localScale().x;
  EXPECT_GT(pulse, 1.01f);
  EXPECT_LT(pulse, 1.05f);

  // The guide: the slide's start reset the count, so it emits from 5 s to 7.5 s,
  // then again from 11.5 s.
  struct Probe { float at; bool shown, emitting; };
  for (const Probe& p : {Probe{4.9f, false, false}, Probe{5.1f, true, true}, Probe{7.4f, true, true},
                         Probe{7.6f, true, false}, Probe{11.4f, true, false}, Probe{11.6f, true, true}}) {
    f.At(p.at);
    EXPECT_EQ(f.guide->activeSelf(), p.shown) << p.at;
    EXPECT_EQ(Emitting(f.guide), p.emitting) << p.at;
  }

  f.button->onPress.Invoke(f.button);
  EXPECT_EQ(f.calls.back(), "press");
  EXPECT_FALSE(f.box->PlayGuide());
  EXPECT_FALSE(f.guide->activeSelf());
  EXPECT_EQ(f.button->transform()->localScale(), Vector3(1, 1, 1));
  f.At(12.0f);
  EXPECT_NEAR(f.Y(), 1.65f, 1e-4f) << "the 0.15 dip";
  EXPECT_EQ(f.button->transform()->localScale(), Vector3(1, 1, 1)) << "the pulse is gone";

  f.button->onRelease.Invoke(f.button);
  EXPECT_EQ(f.calls.back(), "release");
  EXPECT_FALSE(f.button->enabled());
  f.At(12.3f);
  EXPECT_NE(f.calls.back(), "out");
  f.At(12.5f);
  EXPECT_FLOAT_EQ(f.Y(), -3.0f);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"in", "press", "release", "out"}));
}

// Listeners come with the box's enabled state: a disabled box hears no press.
TEST(Frame_CheckBox, DisabledBoxDropsItsListeners) {
  BoxFixture f;
  f.In(0.0f);
  f.At(1.0f);
  f.box->SetEnabled(false);
  f.button->onPress.Invoke(f.button);
  EXPECT_EQ(f.calls, std::vector<std::string>{"in"});
  f.box->SetEnabled(true);
  f.button->onPress.Invoke(f.button);
  EXPECT_EQ(f.calls.back(), "press");
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
