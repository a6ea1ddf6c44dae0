/*
 * Exercises the persistent singleton through an empty component: creation on first read, a
 * duplicate, destruction and a change of engine. Each test builds its own Harness, while the
 * instance reference is static and outlives it.
 */
#include <gtest/gtest.h>

#include "engine/player/harness.h"
#include "module/core/singleton.h"

using namespace engine;

namespace Pavix::Module::Test {

class FakeManager : public Core::PersistentSingleton<FakeManager> {};

TEST(Module_Singleton, FirstReadCreatesAnObjectNamedAfterTheClassThatSurvivesLoads) {
  Harness h;
  EXPECT_FALSE(FakeManager::Exist());
  FakeManager* m = FakeManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name(), "FakeManager");
  EXPECT_EQ(FakeManager::Instance(), m);
  h.engine().scenes().NewScene("Other");
  h.Step(1);
  EXPECT_EQ(FakeManager::Instance(), m);
}

TEST(Module_Singleton, DuplicateDestroysItsComponentButItsObjectStaysAndIsKept) {
  Harness h;
  GameObject* a = GameObject::Create("A");
  auto* first = a->AddComponent<FakeManager>();
  GameObject* b = GameObject::Create("B");
  auto* second = b->AddComponent<FakeManager>();
  // This Ref is taken after AddComponent has returned, and it already reads false with no step in
  // between: the duplicate's Awake destroyed the component during the add.
  Ref<FakeManager> rs(second);
  EXPECT_FALSE(rs);
  EXPECT_EQ(FakeManager::Instance(), first);
  h.Step(1);
  h.engine().scenes().NewScene("Other");
  h.Step(1);
  EXPECT_NE(GameObject::Find("B"), nullptr);  // kept across the load
}

TEST(Module_Singleton, ReadAfterDestroyCreatesAFreshOne) {
  Harness h;
  FakeManager* m = FakeManager::Instance();
  Destroy(m->gameObject());
  EXPECT_FALSE(FakeManager::Exist());  // absent at once
  h.Step(1);
  FakeManager* again = FakeManager::Instance();
  EXPECT_NE(again, nullptr);
  EXPECT_TRUE(FakeManager::Exist());
}

TEST(Module_Singleton, InstanceFromAnEngineThatIsGoneReadsAsMissing) {
  { Harness h; FakeManager::Instance(); }
  // The static reference still holds the handle set under the first engine, whose scope has ended;
  // it must not resolve to anything in this one.
  Harness h2;
  EXPECT_FALSE(FakeManager::Exist());
}

}  // namespace Pavix::Module::Test
