/*
 * Checks when component hooks run and what becomes of objects and Refs through activation,
 * destruction and scene loads. Probe components record each hook as a label and a hook name, and
 * TakeHooks returns that record and empties it, so tests drain it just before the step they
 * measure. Time moves only when a test runs frames, which makes the expected order exact. The last
 * two tests cover Transform conversion and lookup instead of hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/test_probe.h"

using namespace engine;
using namespace engine::testing;
using Hooks = std::vector<std::string>;

namespace {

// Googletest builds a new fixture for each test, so each gets its own Engine. As a member it is
// alive before SetUp and throughout the test body, which GameObject::Create needs.
class Core_Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbe(engine);
    // Starts the test with an empty record, whatever was recorded before.
    TakeHooks();
  }
  Probe* AddProbe(GameObject* go, const std::string& label) {
    auto* p = go->AddComponent<Probe>();
    p->label = label;  // set after the hooks of AddComponent; Record uses the field
    return p;
  }
  Engine engine{TestConfig()};
};

TEST_F(Core_Lifecycle, AddToActiveObjectRunsAwakeAndEnableAtOnceStartNextFrame) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Probe>();
  EXPECT_EQ(TakeHooks(), (Hooks{"p.Awake", "p.OnEnable"}));
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(TakeHooks(), (Hooks{"p.Start", "p.Update"}));
  // The second frame shows that Start runs once: only Update is left.
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(TakeHooks(), (Hooks{"p.Update"}));
}

TEST_F(Core_Lifecycle, AddToInactiveObjectDefersAwakeToActivation) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Probe>();
  // A whole frame passes to show that neither Awake nor Start runs while the object is inactive.
  engine.RunFrame(1 / 60.f);
  EXPECT_TRUE(TakeHooks().empty());
  go->SetActive(true);
  EXPECT_EQ(TakeHooks(), (Hooks{"p.Awake", "p.OnEnable"}));
  go->SetActive(false);
  EXPECT_EQ(TakeHooks(), (Hooks{"p.OnDisable"}));
}

TEST_F(Core_Lifecycle, DisabledComponentGetsNoUpdateAndReenableDoesNotRestart) {
  GameObject* go = GameObject::Create("A");
  Probe* p = go->AddComponent<Probe>();
  engine.RunFrame(1 / 60.f);
  TakeHooks();
  p->SetEnabled(false);
  engine.RunFrame(1 / 60.f);
  p->SetEnabled(true);
  engine.RunFrame(1 / 60.f);
  // Two frames ran but only one Update is listed, as the first fell while the component was
  // disabled. No second p.Start follows the re-enable.
  EXPECT_EQ(TakeHooks(), (Hooks{"p.OnDisable", "p.OnEnable", "p.Update"}));
}

TEST_F(Core_Lifecycle, DestroyDuringUpdateMarksAtOnceAndFreesAtFrameEnd) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Probe* pa = AddProbe(a, "a");
  Probe* pb = AddProbe(b, "b");
  engine.RunFrame(1 / 60.f);
  TakeHooks();
  Ref<GameObject> refB(b);
  // A was created first and its Update runs first, so B is marked before its own turn comes.
  pa->onUpdate = [&] { Destroy(b); };
  engine.RunFrame(1 / 60.f);
  // b was destroyed before its Update in the same frame: it is skipped.
  EXPECT_EQ(TakeHooks(), (Hooks{"a.Update", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(refB);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  (void)pb;
}

// Each object finishes its OnDisable and OnDestroy before the next begins, and the parent comes
// last. The children were attached as c1, c2, so c2 goes first.
TEST_F(Core_Lifecycle, DestroyParentDestroysChildrenLastSiblingFirst) {
  GameObject* parent = GameObject::Create("P");
  AddProbe(parent, "parent");
  GameObject* c1 = GameObject::Create("C1");
  GameObject* c2 = GameObject::Create("C2");
  c1->transform()->SetParent(parent->transform());
  c2->transform()->SetParent(parent->transform());
  AddProbe(c1, "c1");
  AddProbe(c2, "c2");
  engine.RunFrame(1 / 60.f);
  TakeHooks();
  Ref<GameObject> r1(c1);
  Destroy(parent);
  EXPECT_FALSE(r1);  // children read empty at once
  engine.RunFrame(1 / 60.f);
  EXPECT_EQ(TakeHooks(), (Hooks{"c2.OnDisable", "c2.OnDestroy", "c1.OnDisable", "c1.OnDestroy", "parent.OnDisable",
                                "parent.OnDestroy"}));
}

TEST_F(Core_Lifecycle, RefReadsEmptyAfterDestroyAndSlotReuse) {
  GameObject* go = GameObject::Create("A");
  Probe* p = go->AddComponent<Probe>();
  Ref<GameObject> rg(go);
  Ref<Probe> rp(p);
  // Destroying a component leaves its object alive, so only the component's Ref reads empty.
  Destroy(p);
  EXPECT_TRUE(rg);
  EXPECT_FALSE(rp);
  // The delay is 0.5 s: after the 0.25 s frame the object still lives, and the further 0.5 s
  // carries the clock past the deadline.
  Destroy(go, 0.5f);
  engine.RunFrame(0.25f);
  EXPECT_TRUE(rg);
  engine.RunSeconds(0.5f);
  EXPECT_FALSE(rg);
  GameObject* fresh = GameObject::Create("B");  // likely reuses the slot
  // The old Ref must stay empty even if the new object sits in the same slot; otherwise it would
  // silently point at B.
  EXPECT_FALSE(rg);
  EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(Core_Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* go = GameObject::Create("A");
  Probe* a = AddProbe(go, "a");
  engine.RunFrame(1 / 60.f);
  TakeHooks();
  a->onUpdate = [&] {
    a->onUpdate = nullptr;
    go->AddComponent<Probe>()->label = "b";
  };
  engine.RunFrame(1 / 60.f);
  // The new component's first hooks carry the default label "p" because its label is set only
  // after AddComponent returns.
  EXPECT_EQ(TakeHooks(), (Hooks{"a.Update", "p.Awake", "p.OnEnable"}));
  engine.RunFrame(1 / 60.f);
  // b.Start comes before a.Update although a is the older component: pending Starts run ahead of
  // the frame's Updates.
  EXPECT_EQ(TakeHooks(), (Hooks{"b.Start", "a.Update", "b.Update"}));
}

TEST_F(Core_Lifecycle, KeptObjectsAndParkedChildrenSurviveSceneLoad) {
  GameObject* kept = GameObject::Create("Kept");
  // Only the parent is marked as kept; the parked child is expected to survive through its place
  // beneath it.
  DontDestroyOnLoad(kept);
  GameObject* parked = GameObject::Create("Princess");
  parked->transform()->SetParent(kept->transform());
  GameObject* doomed = GameObject::Create("Doomed");
  AddProbe(doomed, "doomed");
  AddProbe(parked, "parked");
  TakeHooks();
  Ref<GameObject> rk(kept), rp(parked), rd(doomed);
  engine.scenes().LoadScene("CoreTestScene");
  // The outcome is checked after a frame, by which time the requested load must have taken effect.
  engine.RunFrame(1 / 60.f);
  EXPECT_TRUE(rk);
  EXPECT_TRUE(rp);
  EXPECT_FALSE(rd);
  // Moved under an object of the new scene, it adopts that scene and dies with it.
  parked->transform()->SetParent(GameObject::Find("Root")->transform());
  engine.scenes().LoadScene("CoreTestScene");
  engine.RunFrame(1 / 60.f);
  EXPECT_FALSE(rp);
  EXPECT_TRUE(rk);
}

TEST_F(Core_Lifecycle, DestroysPendingWhenASceneIsBuiltAtOnceRunFirst) {
  // A destroy still queued when a scene is replaced in the same frame: its
  // object and component are flushed before the scene's objects are freed.
  GameObject* doomed = GameObject::Create("Doomed");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(doomed->transform());
  Probe* p = AddProbe(child, "child");
  TakeHooks();
  Destroy(p);
  Destroy(doomed);
  // No frame runs between the Destroy calls and this load, so both destroys are still pending when
  // it begins.
  ASSERT_TRUE(engine.scenes().LoadSceneImmediate("CoreTestScene"));
  const Hooks hooks = TakeHooks();
  // The component is queued by itself and also sits beneath the destroyed parent, so the count of
  // exactly one guards against OnDestroy running twice.
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "child.OnDestroy"), 1);
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
  EXPECT_NE(GameObject::Find("Root"), nullptr);
}

TEST_F(Core_Lifecycle, TransformConversionsSurviveZeroZScale) {
  GameObject* p = GameObject::Create("P");
  // With a z scale of 0, converting a world position to a local one cannot simply divide by the
  // scale on that axis.
  p->transform()->SetLocalScale({2, 2, 0});
  p->transform()->SetLocalPosition({1, 1, 0});
  GameObject* c = GameObject::Create("C");
  c->transform()->SetParent(p->transform(), false);
  c->transform()->SetPosition({5, 3, 0});
  Vector3 w = c->transform()->position();
  EXPECT_FLOAT_EQ(w.x, 5);
  EXPECT_FLOAT_EQ(w.y, 3);
  // The parent sits at x = 1 with scale 2, so world x = 5 gives local x = (5 - 1) / 2 = 2.
  EXPECT_FLOAT_EQ(c->transform()->localPosition().x, 2);
  EXPECT_FALSE(std::isnan(c->transform()->localPosition().z));
}

TEST_F(Core_Lifecycle, FindByNameAndPathAndComponentsInChildren) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* fade = GameObject::Create("Fade");
  fade->transform()->SetParent(canvas->transform());
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->transform()->SetParent(canvas->transform());
  hidden->AddComponent<Probe>();
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Fade"), fade);
  EXPECT_EQ(GameObject::Find("Canvas/Fade"), fade);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // inactive objects are not found
  // Transform::Find does reach an inactive child, unlike GameObject::Find above.
  EXPECT_EQ(canvas->transform()->Find("Hidden")->gameObject(), hidden);
  EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Probe>(true), nullptr);
  // The upward search starts at the object itself, so it returns the object's own Transform, not
  // the canvas's.
  EXPECT_EQ(hidden->GetComponentInParent<Transform>(), hidden->transform());
}

}  // namespace
