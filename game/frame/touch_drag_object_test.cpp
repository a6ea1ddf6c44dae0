#include "game/frame/touch_drag_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/widget_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

using EObjectType = TouchDragObject::EObjectType;

struct DragFixture {
  Harness h{FrameHarnessConfig()};
  TouchDragObject* tool = nullptr;
  GameObject* particle = nullptr;
  std::vector<std::string> calls;

  DragFixture() {
    GameObject* go = MakeSpriteObject("SelectItem", {1, 2, 0});
    go->GetComponent<SpriteRenderer>()->SetSortingOrder(7);
    go->transform()->SetLocalScale({1, 0.5f, 1});
    go->SetActive(false);
    particle = Child(go, "Particle");
    particle->SetActive(false);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    tool = go->AddComponent<TouchDragObject>();
    tool->touchCollider = Ref<Collider2D>(box);
    tool->useDrag = true;
    tool->particle = Ref<GameObject>(particle);
    go->SetActive(true);
    h.Step();
  }
  TouchDragObject::Callback Note(const char* what) {
    return [this, what](TouchDragObject* t) { calls.push_back(std::string(what) + " " + t->name()); };
  }
  Vector3 Scale() const { return tool->transform()->localScale(); }
};

// Armed twice, a press calls back twice (handlers pile up); the press grows the
// tool by touchScale on x and y and shows the particle; the release restores
// the scale, hides the particle and leaves the input on.
TEST(Frame_TouchDragObject, PressAndReleaseWithPiledUpHandlers) {
  DragFixture f;
  f.tool->InitObject(f.Note("press"), f.Note("release"), f.Note("drag"), EObjectType::NormalObject, 1.2f);
  f.tool->InitObject(f.Note("press"), f.Note("release"), f.Note("drag"), EObjectType::NormalObject, 1.2f);
  EXPECT_EQ(f.tool->StartPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(f.tool->OriginScale(), Vector3(1, 0.5f, 1));
  EXPECT_EQ(f.tool->Order(), 7);

  f.tool->onPress.Invoke(f.tool);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"press SelectItem", "press SelectItem"}));
  EXPECT_NEAR(f.Scale().x, 1.2f, 1e-5f);
  EXPECT_NEAR(f.Scale().y, 0.6f, 1e-5f);
  EXPECT_EQ(f.Scale().z, 1.0f);
  EXPECT_TRUE(f.particle->activeSelf());
  f.tool->onDrag.Invoke(f.tool);
  EXPECT_EQ(f.calls.back(), "drag SelectItem");

  f.calls.clear();
  f.tool->onRelease.Invoke(f.tool);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"release SelectItem", "release SelectItem"}));
  EXPECT_EQ(f.Scale(), Vector3(1, 0.5f, 1));
  EXPECT_FALSE(f.particle->activeSelf());
  EXPECT_TRUE(f.tool->enabled());

  f.tool->Release(false);
  EXPECT_FALSE(f.tool->enabled()) << "Release(false) disarms";
}

// Without a press callback a press neither grows the tool nor shows its
// particle; without a release callback the release restores nothing.
TEST(Frame_TouchDragObject, NoCallbackNoHandler) {
  DragFixture f;
  f.tool->InitObject({}, {}, f.Note("drag"), EObjectType::NormalObject, 1.2f);
  f.tool->onPress.Invoke(f.tool);
  EXPECT_EQ(f.Scale(), Vector3(1, 0.5f, 1));
  EXPECT_FALSE(f.particle->activeSelf());
  f.tool->transform()->SetLocalScale({3, 3, 3});
  f.tool->onRelease.Invoke(f.tool);
  EXPECT_EQ(f.Scale(), Vector3(3, 3, 3));
  EXPECT_TRUE(f.calls.empty());
}

// ComeBack: input off during the 0.3 s flight home; at its end input on, the
// sorting order back and the callback.
TEST(Frame_TouchDragObject, ComeBackRestoresOrderAndInputAtItsEnd) {
  DragFixture f;
  f.tool->InitObject(f.Note("press"), f.Note("release"), {}, EObjectType::NormalObject, 1.2f);
  f.tool->onPress.Invoke(f.tool);
  f.tool->transform()->SetPosition({-3, -1, 0});
  auto* sprite = f.tool->GetComponent<SpriteRenderer>();
  sprite->SetSortingOrder(50);
  bool home = false;
  f.tool->ComeBack([&] { home = true; });
  EXPECT_FALSE(f.tool->enabled());
  f.h.Advance(0.15f);
  EXPECT_FALSE(f.tool->enabled());
  EXPECT_EQ(sprite->sortingOrder(), 50);
  EXPECT_FALSE(home);
  f.h.Advance(0.25f);
  EXPECT_TRUE(home);
  EXPECT_TRUE(f.tool->enabled());
  EXPECT_EQ(sprite->sortingOrder(), 7);
  EXPECT_NEAR(f.tool->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(f.tool->transform()->position().y, 2.0f, 1e-4f);
  EXPECT_EQ(f.Scale(), Vector3(1, 0.5f, 1));
}

// A big sticker-bar item pulses to touchScale and back instead of staying grown.
TEST(Frame_TouchDragObject, BigItemPulses) {
  DragFixture f;
  f.tool->InitObject(f.Note("press"), {}, {}, EObjectType::StickerBarBigItem, 0.8f);
  f.tool->onPress.Invoke(f.tool);
  f.h.Advance(0.1f);
  EXPECT_NEAR(f.Scale().x, 0.8f, 0.02f);
  f.h.Advance(0.2f);
  EXPECT_EQ(f.Scale(), Vector3(1, 0.5f, 1));
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
