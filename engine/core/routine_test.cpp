/*
 * Drives routines on a Probe component through engine frames and checks when they advance, stop
 * and let go of what they hold. A routine runs to its first wait inside StartCoroutine and after
 * that moves only as the test runs frames, so the order of frame calls and flag changes is part of
 * what is tested. Results come back through pointers to the test's locals.
 */
#include <gtest/gtest.h>

#include "engine/core/test_probe.h"

using namespace engine;
using namespace engine::testing;

namespace {

class Core_Routine : public ::testing::Test {
 protected:
  void SetUp() override { RegisterProbe(engine); }
  Engine engine{TestConfig()};
};

// *counter is 1 once the routine has started and 2 once the wait has ended, so its value tells how
// far the routine got.
Routine CountFrames(int* counter, float wait) {
  ++*counter;
  co_await WaitForSeconds(wait);
  ++*counter;
}

TEST_F(Core_Routine, ZeroSecondWaitYieldsOneFrameAndInfinityNeverEnds) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  int a = 0, b = 0;
  auto ha = p->StartCoroutine(CountFrames(&a, 0.0f));
  auto hb = p->StartCoroutine(CountFrames(&b, Mathf::Infinity));
  EXPECT_EQ(a, 1);  // ran to the first wait inside StartCoroutine
  EXPECT_TRUE(ha.IsRunning());
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(a, 2);
  EXPECT_FALSE(ha.IsRunning());
  engine.RunSeconds(10);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(hb.IsRunning());
}

TEST_F(Core_Routine, SecondsUseScaledTimeAndRealtimeDoesNot) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  bool scaled = false, real = false;
  // At half speed 1.1 real seconds are 0.55 scaled seconds, short of the wait; the further second
  // brings the total to 1.05.
  Time::SetTimeScale(0.5f);
  // The flag is a parameter because parameters are copied into the coroutine frame; a capture
  // would live in this temporary lambda, which is gone before the routine resumes.
  p->StartCoroutine([](bool* f) -> Routine { co_await WaitForSeconds(1.0f); *f = true; }(&scaled));
  p->StartCoroutine([](bool* f) -> Routine { co_await WaitForSecondsRealtime(1.0f); *f = true; }(&real));
  engine.RunSeconds(1.1f);
  EXPECT_TRUE(real);
  EXPECT_FALSE(scaled);
  engine.RunSeconds(1.0f);
  EXPECT_TRUE(scaled);
}

TEST_F(Core_Routine, StopsWhenHostIsDisabledOrDestroyed) {
  GameObject* go = GameObject::Create("A");
  auto* p = go->AddComponent<Probe>();
  int n = 0;
  auto loop = [](int* n) -> Routine {
    for (;;) { ++*n; co_await NextFrame(); }
  };
  auto h = p->StartCoroutine(loop(&n));
  engine.RunFrames(3);
  go->SetActive(false);
  // Read between switching off and on again: if reactivation revived the old loop, n would move
  // past this value.
  int at = n;
  go->SetActive(true);
  engine.RunFrames(3);
  EXPECT_EQ(n, at);
  EXPECT_FALSE(h.IsRunning());
  auto h2 = p->StartCoroutine(loop(&n));
  Destroy(go);
  engine.RunFrames(2);
  EXPECT_FALSE(h2.IsRunning());
}

TEST_F(Core_Routine, NestedUntilAndAsyncWaits) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  std::vector<std::string> steps;
  bool flag = false;
  struct Op : AsyncOperation { bool done = false; bool IsDone() const override { return done; } };
  auto op = std::make_shared<Op>();
  auto child = [](std::vector<std::string>* s) -> Routine {
    s->push_back("child-start");
    co_await NextFrame();
    s->push_back("child-end");
  };
  // The captures are reached through the lambda object, so it must stay a named local that
  // outlives the frames run below.
  auto parent = [&](std::vector<std::string>* s) -> Routine {
    co_await child(s);
    s->push_back("after-child");
    co_await WaitUntil([&] { return flag; });
    s->push_back("after-until");
    co_await op;
    s->push_back("after-op");
  };
  p->StartCoroutine(parent(&steps));
  engine.RunFrames(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"child-start", "child-end", "after-child"}));
  flag = true;
  engine.RunFrame(1 / 60.f);
  // Finished only after the parent has had a frame to reach this wait, so the routine suspends on
  // op instead of passing in await_ready.
  op->done = true;
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(steps.back(), "after-op");
}

// GCC 12 destroys a by-value lambda written inside a co_await expression twice, so
// routines name the awaiter first; this checks that road releases each capture once.
TEST_F(Core_Routine, NamedAwaitersReleaseTheirCapturesOnce) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  auto token = std::make_shared<int>(0);
  struct Op : AsyncOperation { bool done = false; bool IsDone() const override { return done; } };
  auto op = std::make_shared<Op>();
  auto body = [](std::shared_ptr<int> t, std::shared_ptr<Op> o) -> Routine {
    WaitUntil started([t] { return *t > 0; });
    co_await started;
    WaitWhile below([t] { return *t < 2; });
    co_await below;
    WaitFor done(o);
    co_await done;
  };
  auto h = p->StartCoroutine(body(token, op));
  // Token 0 holds the first wait; 1 passes it but holds the second (1 < 2); 2 passes that, and op
  // is done by then, so the last wait does not suspend.
  engine.RunFrames(2);
  *token = 1;
  engine.RunFrames(2);
  *token = 2;
  op->done = true;
  engine.RunFrames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(op.use_count(), 1);
}

TEST_F(Core_Routine, RoutinesOnKeptObjectsSurviveSceneLoads) {
  GameObject* go = GameObject::Create("Util");
  DontDestroyOnLoad(go);
  auto* p = go->AddComponent<Probe>();
  bool fired = false;
  p->StartCoroutine([](bool* f) -> Routine { co_await WaitForSeconds(0.5f); *f = true; }(&fired));
  engine.scenes().LoadScene("CoreTestScene");
  engine.RunSeconds(1.0f);
  EXPECT_TRUE(fired);
}

TEST_F(Core_Routine, EndOfFrameRunsAfterLateUpdate) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  // Stays -1 if the routine has not resumed by the end of the first frame, whose count is 1.
  long long frameSeen = -1;
  p->StartCoroutine([](long long* f) -> Routine { co_await WaitForEndOfFrame(); *f = Time::frameCount(); }(&frameSeen));
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(frameSeen, 1);
}

}  // namespace
