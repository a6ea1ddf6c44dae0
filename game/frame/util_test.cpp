#include "game/frame/util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "game/frame/frame_test_support.h"
#include "game/frame/game_data.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

class Frame_Util : public ::testing::Test {
 protected:
  Harness h{FrameHarnessConfig()};
};

// The delayed callback lives on the kept Util: leaving the scene after 0.2 s does
// not cancel it; stopping its handle does.
TEST_F(Frame_Util, DelayCallbackOutlivesTheSceneButNotItsHandle) {
  h.engine().scenes().NewScene("First");
  h.Step(1);
  int fired = 0, stopped = 0;
  float firedAt = -1;
  const float start = Time::time();
  Util::Instance()->DelayCallback(0.5f, [&] {
    ++fired;
    firedAt = Time::time() - start;
  });
  RoutineHandle cancel = Util::Instance()->DelayCallback(0.5f, [&] { ++stopped; });
  EXPECT_EQ(Util::Instance()->gameObject()->name(), "Util");
  h.Advance(0.2f);
  h.engine().scenes().LoadScene("Demo_Tweens");
  Util::Instance()->StopCoroutine(cancel);
  EXPECT_FALSE(cancel.IsRunning());
  h.Advance(0.2f);
  EXPECT_EQ(fired, 0);
  h.Advance(0.2f);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(firedAt, 0.5f, 1.5f / 60.0f);
  h.Advance(1.0f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(h.engine().scenes().activeSceneName(), "Demo_Tweens");
}

// Two entries: each swap keeps or reverses them, so either order comes up about
// half of the time; the same seed gives the same order.
TEST_F(Frame_Util, TwoEntryShuffleIsFair) {
  h.engine().random().Seed(99);
  int reversed = 0;
  const int runs = 4000;
  for (int i = 0; i < runs; ++i) {
    std::array<std::string, 2> scenes{"6.QV_Hair", "7.QV_Makeup"};
    auto& same = Util::ShuffleArray(scenes);
    EXPECT_EQ(&same, &scenes);
    if (scenes[0] == "7.QV_Makeup") {
      ++reversed;
      EXPECT_EQ(scenes[1], "6.QV_Hair");
    } else {
      EXPECT_EQ(scenes[1], "7.QV_Makeup");
    }
  }
  EXPECT_NEAR(reversed / static_cast<double>(runs), 0.5, 0.03);

  std::vector<int> a(8), b(8);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  h.engine().random().Seed(5);
  Util::ShuffleList(a);
  h.engine().random().Seed(5);
  Util::ShuffleList(b);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}.begin()));

  std::vector<int> head{0, 1, 2, 3, 4, 5};
  Util::ShuffleArray(head, 3);
  EXPECT_EQ(std::vector<int>(head.begin() + 3, head.end()), (std::vector<int>{3, 4, 5}));
  Util::ShuffleArray(head, 10);  // past the end: the whole array, logged
  EXPECT_TRUE(h.log().Contains("is past the 6 entries"));
}

TEST_F(Frame_Util, AppendAndCoinFlips) {
  EXPECT_EQ(Util::Append(std::vector<int>{}, 4), (std::vector<int>{4}));
  const std::vector<int> a{1, 2};
  EXPECT_EQ(Util::Append(a, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.size(), 2u);
  int trues = 0;
  for (int i = 0; i < 2000; ++i) trues += Util::IsTrueOrFalse();
  EXPECT_NEAR(trues / 2000.0, 0.5, 0.05);
}

// Different values in [min, max); a range too small fills what it can and logs
// instead of drawing for ever (-1 never counts, since the array starts with it).
TEST_F(Frame_Util, RandomNumbersAreDistinctAndGuarded) {
  std::vector<int> all = Util::GeneratorRandomNumber(0, 10, 10);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  struct Row { int min, max, count; std::vector<int> sortedValues; };
  const Row rows[] = {
      {0, 3, 5, {-1, -1, 0, 1, 2}},
      {-1, 1, 2, {-1, 0}},
      {4, 4, 2, {-1, -1}},
      {7, 2, 1, {-1}},
  };
  for (const Row& r : rows) {
    std::vector<int> v = Util::GeneratorRandomNumber(r.min, r.max, r.count);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, r.sortedValues) << r.min << ".." << r.max << " x" << r.count;
  }
  EXPECT_EQ(h.log().Count("the rest stay -1"), 4);
  EXPECT_TRUE(Util::GeneratorRandomNumber(0, 5, 0).empty());
}

// Boxes meet when they overlap or touch, only at one world z; a point is inside
// with its faces, or strictly inside in x and y at any z.
TEST_F(Frame_Util, IntersectsAndContainsEdges) {
  auto box = [](const char* name, Vector3 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* b = go->AddComponent<BoxCollider2D>();
    b->SetSize(size);
    return b;
  };
  BoxCollider2D* a = box("A", {0, 0, 0}, {2, 2});
  struct Row { const char* what; Vector3 at; bool meets; };
  const Row rows[] = {
      {"overlapping", {1.5f, 0.5f, 0}, true}, {"touching", {2, 0, 0}, true},  {"corner", {2, 2, 0}, true},
      {"apart", {2.01f, 0, 0}, false},        {"other z", {0.5f, 0, 1}, false},
  };
  for (const Row& r : rows) EXPECT_EQ(Util::IsIntersects(a, box(r.what, r.at, {2, 2})), r.meets) << r.what;
  EXPECT_FALSE(Util::IsIntersects(a, nullptr));

  struct Point { const char* what; Vector3 pos; bool inside; };
  const Point points[] = {
      {"centre", {0, 0, 0}, true},         {"edge", {1, 0, 0}, true},          {"corner", {1, -1, 0}, true},
      {"outside", {1.01f, 0, 0}, false},   {"inside, other z", {0.5f, 0.5f, 3}, true},
      {"edge, other z", {1, 0, 3}, false},
  };
  for (const Point& p : points) EXPECT_EQ(Util::IsContains(a, p.pos), p.inside) << p.what;
  EXPECT_FALSE(Util::IsContains(nullptr, {}));
}

// The collider is replaced at once by one of the target's kind, fitted to its
// sprite, and the target reads it.
TEST_F(Frame_Util, SetupUserInputColliderReplacesTheTouchArea) {
  using Kind = Pavix::Module::Input::UserInput::EColliderType;
  GameObject* go = MakeSpriteObject("Proxy");  // 200 x 100 px sprite: 2 x 1 units
  go->AddComponent<CircleCollider2D>();
  auto* input = go->AddComponent<Pavix::Module::Input::UserInput>();
  input->colliderType = Kind::Box;
  Util::SetupUserInputCollider2d(input);
  EXPECT_EQ(go->GetComponent<CircleCollider2D>(), nullptr);
  auto* boxCollider = go->GetComponent<BoxCollider2D>();
  ASSERT_NE(boxCollider, nullptr);
  EXPECT_EQ(boxCollider->size(), Vector2(2, 1));
  EXPECT_EQ(input->TouchCollider(), boxCollider);

  input->colliderType = static_cast<Kind>(9);
  Util::SetupUserInputCollider2d(input);
  EXPECT_EQ(go->GetComponent<Collider2D>(), nullptr);
  Util::SetupUserInputCollider2d(nullptr);
  EXPECT_EQ(Util::GetDesignSize(), Vector2(1280, 720));
}

// A rectangle on a camera canvas maps back onto itself; without a canvas, zero.
TEST_F(Frame_Util, RectangleScreenPointBackToTheWorld) {
  GameObject* camObj = GameObject::Create("UICamera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetOrthographicSize(3.6f);
  GameObject* canvasObj = GameObject::Create("Canvas");
  canvasObj->ReplaceTransform(std::make_unique<ui::RectTransform>());
  auto* canvas = canvasObj->AddComponent<ui::Canvas>();
  canvas->renderMode = ui::Canvas::RenderMode::WorldSpace;
  canvas->worldCamera = Ref<Camera>(cam);
  GameObject* target = GameObject::Create("Target");
  target->ReplaceTransform(std::make_unique<ui::RectTransform>());
  auto* rect = static_cast<ui::RectTransform*>(target->transform());
  rect->SetParent(canvasObj->transform(), false);
  rect->SetPosition({1.25f, -0.5f, 2.0f});
  const Vector3 p = Util::ScreenPointToWorldPointInRectangle(rect, canvas);
  EXPECT_NEAR(p.x, 1.25f, 1e-4f);
  EXPECT_NEAR(p.y, -0.5f, 1e-4f);
  EXPECT_NEAR(p.z, 2.0f, 1e-4f);
  EXPECT_EQ(Util::ScreenPointToWorldPointInRectangle(rect, nullptr), Vector3());
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
