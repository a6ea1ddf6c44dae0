/*
 * Runs a fresh engine per test through scene loading, cloning, templates, messages, events,
 * resources and the clock. Probe components write the hooks they receive to one shared log, and
 * TakeHooks reads and empties it, so each comparison covers only what happened since the previous
 * call. Frames are stepped by hand, which lets a test tell the frame that builds a scene from the
 * one that starts it.
 */
#include <gtest/gtest.h>

#include "engine/core/test_probe.h"

using namespace engine;
using namespace engine::testing;
using Hooks = std::vector<std::string>;

namespace {

class Core_Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scene files and templates name Probe by string, so it is registered before any load.
    RegisterProbe(engine);
    // The hook log is static and outlives each engine, so entries from an earlier test are dropped
    // here.
    TakeHooks();
  }
  Engine engine{TestConfig()};
};

TEST_F(Core_Scene, LoadBuildsObjectsAwakensAllBeforeAnyStartAndBindsRefs) {
  std::vector<std::string> loaded;
  engine.scenes().sceneLoaded.AddListener([&](const std::string& n) { loaded.push_back(n); });
  int after = 0;
  engine.scenes().RunAfterNextLoad([&] { ++after; });
  engine.scenes().LoadScene("CoreTestScene");
  EXPECT_EQ(GameObject::Find("Root"), nullptr);  // requested this frame, built at its end
  engine.RunFrame(1 / 60.f);
  // Awake and OnEnable run as a pair for the parent and then for the child; no Start appears in
  // the frame that builds the scene.
  EXPECT_EQ(TakeHooks(), (Hooks{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"CoreTestScene"}));
  EXPECT_EQ(after, 1);
  engine.RunFrame(1 / 60.f);
  // Both Starts come before the first Update, so an Update can rely on every object of the scene
  // having started.
  EXPECT_EQ(TakeHooks(), (Hooks{"root.Start", "child.Start", "root.Update", "child.Update"}));
  auto* root = GameObject::Find("Root")->GetComponent<Probe>();
  EXPECT_EQ(root->other.Get(), GameObject::Find("Root/Child"));
  EXPECT_FLOAT_EQ(GameObject::Find("Child")->transform()->localPosition().y, 2);
  root->onPing.Invoke();
  // Invoke passes nothing, so "hi" comes from the argument stored with the listener in the scene
  // data.
  EXPECT_EQ(TakeHooks(), (Hooks{"child.Ping:hi"}));
  engine.scenes().LoadScene("CoreTestScene");
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(after, 1);  // the one-shot action ran once
}

TEST_F(Core_Scene, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = engine.scenes().LoadSceneAsync("CoreTestScene");
  op->allowSceneActivation = false;
  // Ten frames are well over the three that the default step of 0.3 needs to reach 0.9, so the
  // value checked next is a hold and not a passing state.
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(GameObject::Find("Root"), nullptr);
  op->allowSceneActivation = true;
  // One frame is enough: the operation queues its switch, and the switch is applied at the end of
  // that same frame.
  engine.RunFrame(1 / 60.f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_NE(GameObject::Find("Root"), nullptr);
  EXPECT_EQ(engine.scenes().activeSceneName(), "CoreTestScene");
}

TEST_F(Core_Scene, MissingOrBrokenSceneLogsAndKeepsTheCurrentOne) {
  GameObject::Create("Stay");
  LogCapture log;
  EXPECT_FALSE(engine.scenes().LoadSceneImmediate("NoSuchScene"));
  EXPECT_FALSE(engine.scenes().LoadSceneImmediate("../etc/passwd"));
  EXPECT_TRUE(log.Contains("CORE: scene \"NoSuchScene\" not found"));
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_NE(GameObject::Find("Stay"), nullptr);
}

TEST_F(Core_Scene, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  auto* p = root->AddComponent<Probe>();
  auto* pc = child->AddComponent<Probe>();
  p->value = 5;
  p->runtimeOnly = 9;
  p->other = Ref<GameObject>(child);
  p->otherComponent = Ref<Component>(pc);
  // Points out of the cloned tree, unlike the references on the root, so it must come through the
  // clone unchanged.
  pc->other = Ref<GameObject>(outside);
  // A listener target is a reference too and has to follow the clone; otherwise the copy would
  // ping the original child.
  p->onPing.persistent.push_back({Ref<Object>(pc), "Ping", "x", true});
  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Root(Clone)");
  auto* cp = copy->GetComponent<Probe>();
  GameObject* copyChild = copy->transform()->Find("Child")->gameObject();
  EXPECT_EQ(cp->value, 5);
  EXPECT_EQ(cp->runtimeOnly, 0);  // not a registered field: fresh
  EXPECT_EQ(cp->other.Get(), copyChild);
  EXPECT_EQ(cp->otherComponent.Get(), copyChild->GetComponent<Probe>());
  EXPECT_EQ(copyChild->GetComponent<Probe>()->other.Get(), outside);
  EXPECT_EQ(cp->onPing.persistent[0].target.Get(), copyChild->GetComponent<Probe>());
}

TEST_F(Core_Scene, TemplatesLoadHiddenAndInstantiateLive) {
  GameObject* tpl = Resources::LoadTemplate("Prefabs/Card");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(GameObject::Find("Card"), nullptr);  // templates are not in any scene
  // Loading a template wakes nothing; its hooks run only for the instance made from it.
  EXPECT_TRUE(TakeHooks().empty());
  GameObject* card = Instantiate(tpl);
  EXPECT_EQ(TakeHooks(), (Hooks{"card.Awake", "card.OnEnable", "face.Awake", "face.OnEnable"}));
  auto* p = card->GetComponent<Probe>();
  EXPECT_EQ(p->value, 7);
  EXPECT_EQ(p->other.Get(), card->transform()->Find("Face")->gameObject());
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/Card"), tpl);  // cached
  LogCapture log;
  EXPECT_EQ(Resources::LoadTemplate("../Prefabs/Card"), nullptr);
  EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(Core_Scene, SendMessageReachesTheNamedObjectsMethod) {
  GameObject* go = GameObject::Create("AndroidManager");
  go->AddComponent<Probe>()->label = "am";
  TakeHooks();
  EXPECT_TRUE(SendMessage("AndroidManager", "Ping", "OnInitAdmob"));
  EXPECT_EQ(TakeHooks(), (Hooks{"am.Ping:OnInitAdmob"}));
  LogCapture log;
  EXPECT_FALSE(SendMessage("AndroidManager", "Nope", ""));
  EXPECT_FALSE(SendMessage("Nobody", "Ping", ""));
  // One line for the missing method and one for the missing object.
  EXPECT_EQ(log.Count("SendMessage"), 2);
}

TEST_F(Core_Scene, EventInvokesInOrderAndToleratesChangesWhileFiring) {
  Event<int> ev;
  std::vector<int> seen;
  Event<int>::Id second = 0;
  // While firing, the first listener removes the second and adds a third. It captures `second` by
  // reference because that id is assigned only on the next line.
  ev.AddListener([&](int v) { seen.push_back(v * 1); ev.RemoveListener(second); ev.AddListener([&](int x) { seen.push_back(x * 100); }); });
  second = ev.AddListener([&](int v) { seen.push_back(v * 2); });
  ev.Invoke(1);
  // The removed listener is skipped in the same round, and the added one waits for the next
  // Invoke.
  EXPECT_EQ(seen, (std::vector<int>{1}));
  seen.clear();
  ev.Invoke(1);
  EXPECT_EQ(seen[0], 1);
  // The listener added in the first round now runs and gives 1 * 100.
  EXPECT_EQ(seen[1], 100);
  GameObject* owner = GameObject::Create("Owner");
  Event<> scoped;
  int calls = 0;
  scoped.AddListener([&] { ++calls; }, owner);
  scoped.Invoke();
  Destroy(owner);
  // The owner has been destroyed, so its listener no longer runs and the count stays at 1.
  scoped.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST_F(Core_Scene, ResourcesRefuseEscapesAndLogMissingOnce) {
  LogCapture log;
  EXPECT_EQ(Resources::Load<TextAsset>("../../etc/passwd"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("/etc/passwd"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Missing/Thing"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Missing/Thing"), nullptr);
  // Each refused path logs its own line, while the missing resource, asked for twice, logs one.
  EXPECT_EQ(log.Count("refused"), 2);
  EXPECT_EQ(log.Count("resource not found: \"Missing/Thing\""), 1);
}

TEST_F(Core_Scene, ClockDateAndStopwatchFollowTheSteppedClock) {
  engine.steppedClock()->SetUnixMillis(1798761600000LL - 1000);  // 2026-12-31 23:59:59 UTC
  // The number reads as two digits each for year, month and day.
  EXPECT_EQ(Time::LocalDateNumber(), 261231);
  Stopwatch sw;
  sw.Start();
  // Starting one second before midnight, 1.5 seconds end half a second into 2027, which gives
  // 270101.
  engine.RunSeconds(1.5f);
  EXPECT_EQ(Time::LocalDateNumber(), 270101);
  // The tolerance is slightly more than one frame at 60 per second, about 16.7 ms.
  EXPECT_NEAR(static_cast<double>(sw.ElapsedMilliseconds()), 1500.0, 17.0);
  engine.random().Seed(7);
  int a = Random::Range(0, 10);
  engine.random().Seed(7);
  EXPECT_EQ(Random::Range(0, 10), a);
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(3, 3), 3);
}

}  // namespace
