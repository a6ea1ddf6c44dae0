// Refs on stale handles, callbacks bound to their owner, and the frame plan.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/bind_to.h"
#include "engine/core/test_probe.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Each test gets a fresh fixture. The engine member is built before SetUp runs, so it exists when
// the probe type is registered.
class Core_BindTo : public ::testing::Test {
 protected:
  void SetUp() override { RegisterProbe(engine); }
  Engine engine{TestConfig()};
  LogCapture log;
};

// A manager keeps the callback as a std::function, whatever its arguments.
TEST_F(Core_BindTo, ForwardsWhileTheOwnerLivesAndDropsWithOneLineOnceItIsDestroyed) {
  GameObject* go = GameObject::Create("Owner");
  Probe* owner = go->AddComponent<Probe>();
  int calls = 0;
  std::function<void()> plain = BindTo(owner, [&] { ++calls; });
  std::function<int(int, const std::string&)> typed = BindTo(owner, [&](int x, const std::string& s) {
    ++calls;
    return x + static_cast<int>(s.size());
  });
  plain();
  EXPECT_EQ(typed(2, "abc"), 5);
  EXPECT_EQ(calls, 2);

  Destroy(go);  // marked: the owner reads gone before the Destroy phase frees it
  plain();
  // A dropped callback still has to return something: the int result is 0, where a live owner gave
  // 2 + 3 = 5.
  EXPECT_EQ(typed(2, "abc"), 0);
  EXPECT_EQ(calls, 2);
  // One line for each dropped call so far, plain and typed.
  EXPECT_EQ(log.Count("CORE: callback of \"Owner\" dropped: its owner is gone"), 2);

  engine.RunFrame(1 / 60.f);  // freed; the slot may be reused by a new object
  GameObject::Create("Other")->AddComponent<Probe>();
  // Even if the new object took over the freed slot, its generation differs from the one the
  // callback was bound to, so the count stays at 2.
  plain();
  EXPECT_EQ(calls, 2);
}

TEST_F(Core_BindTo, AnOwnerGoneWithItsSceneOrMissingFromTheStartNeverRuns) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  bool ran = false;
  // The owner is a component on the child, while only the parent is destroyed below. No frame runs
  // in between, so the destroy mark itself must reach the descendants.
  auto viaChild = BindTo(child->AddComponent<Probe>(), [&] { ran = true; });
  auto none = BindTo(nullptr, [&] { ran = true; });
  Destroy(parent);
  viaChild();
  none();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains("CORE: callback of \"(none)\" dropped"));
}

#ifdef QV_CHECKED_REFS
TEST(Core_RefDeathTest, DereferencingAStaleRefLogsTheTypeAndAborts) {
  // The threadsafe style re-executes the test binary for the death test instead of only forking,
  // and the engine is created inside the statement so that it lives in that child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Engine e{TestConfig()};
        RegisterProbe(e);
        Ref<Probe> ref = GameObject::Create("Gone")->AddComponent<Probe>();
        DestroyImmediate(ref.Get()->gameObject());
        ref->value = 1;
      },
      "stale Ref<engine::testing::Probe> dereferenced");
  // A default Ref has slot index 0, so the message says empty where the case above says stale.
  EXPECT_DEATH(
      {
        Engine e{TestConfig()};
        Ref<GameObject> empty;
        (void)(*empty).name();
      },
      "empty Ref<engine::GameObject> dereferenced");
}
#endif

TEST(Core_FramePlan, ListsEveryPhaseInRunOrderWithTheCoreStepsBeforeTheParts) {
  Engine e{TestConfig()};
  // Registered last by the test, so it must be listed after the two core systems of the same
  // phase.
  e.AddSystem(FramePhase::Routines, "late.routines", [](float) {});
  auto plan = e.FramePlan();
  ASSERT_EQ(plan.size(), static_cast<size_t>(FramePhase::Count));
  for (size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(plan[i].number, static_cast<int>(i));
  EXPECT_EQ(plan[5].name, "Routines");
  EXPECT_EQ(plan[5].systems, (std::vector<std::string>{"core.timers", "core.routines", "late.routines"}));
  std::string text = FramePlanText(plan);
  // A phase without systems is printed with a dash.
  EXPECT_NE(text.find("0 Poll: -\n"), std::string::npos) << text;
  EXPECT_NE(text.find("14 SceneSwitch: core.async_loads, core.scene_switch\n"), std::string::npos) << text;
}

TEST(Core_FramePlan, ARunFrameFromInsideAFrameIsRefusedWithALogLine) {
  Engine e{TestConfig()};
  RegisterProbe(e);
  LogCapture log;
  Probe* p = GameObject::Create("P")->AddComponent<Probe>();
  // The callback runs in the Update phase, so both calls try to start a frame while the outer one
  // is still running.
  p->onUpdate = [&] {
    e.RunFrame(1 / 60.f);
    e.RunFrames(3);
  };
  e.RunFrame(1 / 60.f);
  EXPECT_EQ(e.time().frameCount, 1);
  // Two lines, not four: RunFrames(3) is refused once as a whole.
  EXPECT_EQ(log.Count("CORE: RunFrame called inside a frame (phase Update); refused"), 2);
  EXPECT_FALSE(e.InFrame());
  // With the callback cleared, the next frame runs normally and brings the count to 2, which shows
  // that the refusals left the engine able to run.
  p->onUpdate = nullptr;
  e.RunFrame(1 / 60.f);
  EXPECT_EQ(e.time().frameCount, 2);
}

}  // namespace
