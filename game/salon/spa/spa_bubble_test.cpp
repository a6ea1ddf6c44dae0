// The foam bubble alone: its drawn look, the spray's hit rule, the slide and
// its death.
#include "game/salon/spa/spa_bubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/skeleton/skeleton.h"
#include "game/salon/spa/spa_test_support.h"

namespace Game::Quilvara::Scripts::Spa::Test {
namespace {

struct Bubbles {
  engine::Harness h{SalonTest::SalonConfig()};

  SpaBubble* Make(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* spine = go->AddComponent<engine::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(
        engine::Resources::Load<engine::SkeletonDataAsset>("Spine/game05_spa/02_haircare/bubble_SkeletonData"));
    return go->AddComponent<SpaBubble>();
  }
  static float Alpha(SpaBubble* b) { return b->_srr->Skeleton()->color.a; }
};

// Its look: one of the three skins, a scale of 1 to 2 and a whole-degree turn,
// drawn per bubble.
TEST(Spa_Bubble, EachBubbleDrawsItsOwnLook) {
  Bubbles t;
  std::set<std::string> skins;
  std::set<float> scales;
  for (int i = 0; i < 12; ++i) {
    SpaBubble* b = t.Make("Bubble_" + std::to_string(i));
    ASSERT_TRUE(b->_srr);
    const std::string skin = b->_srr->Skeleton()->skin()->name();
    EXPECT_TRUE(skin == "blue" || skin == "orange" || skin == "pink") << skin;
    skins.insert(skin);
    const engine::Vector3 s = b->transform()->localScale();
    EXPECT_GE(s.x, 1.0f);
    EXPECT_LE(s.x, 2.0f);
    EXPECT_FLOAT_EQ(s.x, s.y);
    scales.insert(s.x);
    const float z = b->transform()->eulerAngles().z;
    EXPECT_NEAR(z, std::round(z), 1e-3f);
    EXPECT_EQ(b->hp, 30);
    EXPECT_FLOAT_EQ(b->ranMoveAlpha, 1.0f);
  }
  EXPECT_GT(skins.size(), 1u);
  EXPECT_GT(scales.size(), 1u);
}

// The first hit leaves it opaque and in place; the second sets 29/30 and starts
// the slide; hits during the slide keep fading it; at the slide's end it raises
// OnDie once, is dead and hidden, and further hits change nothing.
TEST(Spa_Bubble, TheSecondHitStartsTheSlideAndADeadBubbleIgnoresHits) {
  Bubbles t;
  SpaBubble* b = t.Make("Bubble");
  int died = 0;
  b->OnDie.AddListener([&](SpaBubble* who) { died += who == b; });
  const float y = b->transform()->localPosition().y;
  b->Hit();
  EXPECT_FLOAT_EQ(Bubbles::Alpha(b), 1.0f);
  EXPECT_EQ(b->hp, 29);
  EXPECT_TRUE(b->_canMove);
  t.h.Step(3);
  EXPECT_FLOAT_EQ(b->transform()->localPosition().y, y);
  b->Hit();
  EXPECT_NEAR(Bubbles::Alpha(b), 29.0f / 30.0f, 1e-5f);
  EXPECT_FALSE(b->_canMove);
  b->Hit();
  EXPECT_NEAR(Bubbles::Alpha(b), 28.0f / 30.0f, 1e-5f);
  t.h.Advance(0.6f);
  EXPECT_EQ(died, 1);
  EXPECT_TRUE(b->_die);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  const float drop = y - b->transform()->localPosition().y;
  EXPECT_GE(drop, 0.1f - 1e-4f);
  EXPECT_LE(drop, 0.5f + 1e-4f);
  b->Hit();
  EXPECT_EQ(b->hp, 27);
  EXPECT_NEAR(Bubbles::Alpha(b), 28.0f / 30.0f, 1e-5f);
  EXPECT_EQ(died, 1);
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Spa::Test
