// The lobby map: the drag within [-M, M], the bounce back to 0.8 M at either
// end, no bounce inside 80 % of the range, and the edge scroll of photo mode.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/box_collider_2d.h"
#include "game/frame/photo/take_picture.h"
#include "scenes/lobby/lobby_test_support.h"

namespace Game::Quilvara::Scripts::Lobby::Test {
namespace {

constexpr float kY = 180.0f;  // a row of the screen below the buttons and above the overlay buttons

// The map's range on a 16:9 screen: half the map (16.3) minus half the screen (6.4).
TEST(Lobby_Map, RangeFollowsTheMapWidth) {
  LobbyStage s;
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  EXPECT_NEAR(scene->MovableDistance(), 9.9f, 1e-4f);
  scene->SetBackgroundWidth(LobbyScene::kZoomedOutBackgroundWidth);
  EXPECT_NEAR(scene->MovableDistance(), 9.1f, 1e-4f);
  scene->SetBackgroundWidth(1000);  // narrower than the screen: nothing to scroll
  EXPECT_EQ(scene->MovableDistance(), 0.0f);
}

struct EndCase {
  const char* name;
  float fromX, toX;  // screen x of the drag
  float sign;        // the end reached: +1 the map's left end (root moved right)
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class Lobby_MapEnd : public ::testing::TestWithParam<EndCase> {};

// However far the finger goes the root stops at M; let go, it comes back to
// exactly 0.8 M on that side, eased by the scene's curve, and stays there.
TEST_P(Lobby_MapEnd, ClampsAtTheEndAndBouncesBackToEightyPercent) {
  const EndCase& c = GetParam();
  LobbyStage s;
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  const float m = scene->MovableDistance();
  s.h.Press({c.fromX, kY});
  float furthest = 0.0f;
  for (int i = 1; i <= 40; ++i) {
    s.h.MoveTo({c.fromX + (c.toX - c.fromX) * static_cast<float>(i) / 20.0f, kY});  // twice the way, off screen
    furthest = std::max(furthest, std::fabs(s.RootX()));
  }
  EXPECT_EQ(furthest, m);
  EXPECT_EQ(s.RootX(), c.sign * m);
  s.h.Release({c.toX, kY});
  s.h.Step();
  const float mid = s.RootX();
  EXPECT_GT(std::fabs(mid), 0.8f * m) << "the bounce takes its time";
  EXPECT_LT(std::fabs(mid), m);
  s.h.Advance(3.0f);  // 0.2 M = 1.98 units at 1 unit a second
  EXPECT_NEAR(s.RootX(), c.sign * 0.8f * m, 1e-4f);
  EXPECT_FALSE(scene->IsDraggingScreen());
  EXPECT_FALSE(scene->IsEntering()) << "a drag enters nothing";
}

INSTANTIATE_TEST_SUITE_P(BothEnds, Lobby_MapEnd,
                         ::testing::Values(EndCase{"LeftEnd", 100.0f, 1200.0f, 1.0f},
                                           EndCase{"RightEnd", 1200.0f, 100.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Within 80 % of the range the map stays where it was let go.
TEST(Lobby_Map, InsideEightyPercentItStaysWhereReleased) {
  LobbyStage s;
  s.Load();
  s.h.Drag({300.0f, kY}, {600.0f, kY}, 0.5f);
  EXPECT_NEAR(s.RootX(), 3.0f, 1e-3f);
  s.h.Advance(2.0f);
  EXPECT_NEAR(s.RootX(), 3.0f, 1e-3f);
  // A new press takes the map from where it stands.
  s.h.Drag({600.0f, kY}, {500.0f, kY}, 0.25f);
  EXPECT_NEAR(s.RootX(), 2.0f, 1e-3f);
}

// A press on the map stops a bounce under way where it is.
TEST(Lobby_Map, APressStopsTheBounce) {
  LobbyStage s;
  LobbyScene* scene = s.Load();
  const float m = scene->MovableDistance();
  s.h.Drag({100.0f, kY}, {1250.0f, kY}, 0.5f);
  s.h.Advance(0.5f);
  s.h.Press({640.0f, kY});
  const float held = s.RootX();
  EXPECT_GT(held, 0.8f * m);
  s.h.Advance(1.0f);
  EXPECT_FLOAT_EQ(s.RootX(), held);
  s.h.Release({640.0f, kY});
}

// A release while the lobby's touches are off still ends the press: when they
// come back the map does not follow the pointer, and the next tap is a tap.
TEST(Lobby_Map, AReleaseWhileTouchesAreOffEndsTheDrag) {
  LobbyStage s;
  LobbyScene* scene = s.Load();
  s.h.Press({640.0f, kY});
  s.h.MoveTo({700.0f, kY});
  scene->AllTouchEnable(false);
  s.h.Release({700.0f, kY});
  scene->AllTouchEnable(true);
  const float x = s.RootX();
  s.h.MoveTo({900.0f, kY});
  s.h.Step(5);
  EXPECT_EQ(s.RootX(), x);
  EXPECT_FALSE(scene->IsDraggingScreen());
  s.ShowButton("Dress");
  s.TapButton("Dress");
  EXPECT_TRUE(scene->IsEntering());
}

struct EdgeCase {
  const char* name;
  const char* collider;  // the name of the object touching the edge box
  bool left;             // the left box (else the right)
  bool moveable;         // the photo frame is being dragged
  float direction;       // +1 the map scrolls right, -1 left, 0 not at all
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class Lobby_EdgeScroll : public ::testing::TestWithParam<EdgeCase> {};

// While the photo frame is dragged against an edge, the map scrolls at 3 units
// a second towards that side and stops at 0.8 M; nothing else scrolls it.
TEST_P(Lobby_EdgeScroll, ScrollsTowardsThePushedEdge) {
  const EdgeCase& c = GetParam();
  LobbyStage s;
  LobbyScene* scene = s.Load();
  ASSERT_NE(scene, nullptr);
  const float m = scene->MovableDistance();
  engine::GameObject* tool = engine::GameObject::Create("PhotoTool");
  tool->SetActive(false);
  auto* picture = tool->AddComponent<Tavoli::Quilvara::Scripts::Common::TakePicture>();
  picture->_isMoveable = c.moveable;
  scene->takePicture = engine::Ref<Tavoli::Quilvara::Scripts::Common::TakePicture>(picture);
  engine::GameObject* frame = engine::GameObject::Create(c.collider);
  frame->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
  frame->transform()->SetPosition({c.left ? -6.2f : 6.2f, 0.0f, 0.0f});
  s.h.Step();

  const float before = s.RootX();
  s.h.Step(30);
  EXPECT_NEAR(s.RootX() - before, c.direction * 3.0f * 0.5f, 0.06f);
  if (c.direction == 0.0f) return;
  s.h.Advance(5.0f);
  EXPECT_NEAR(s.RootX(), c.direction * 0.8f * m, 0.06f) << "stops at 80 % of the range";
  EXPECT_LE(std::fabs(s.RootX()), 0.8f * m + 0.06f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lobby_EdgeScroll,
    ::testing::Values(EdgeCase{"LeftEdge", "CameraMoveInput", true, true, 1.0f},
                      EdgeCase{"RightEdge", "CameraMoveInput", false, true, -1.0f},
                      EdgeCase{"NameWithSuffix", "CameraMoveInput_Frame", true, true, 1.0f},
                      EdgeCase{"FrameNotDragged", "CameraMoveInput", true, false, 0.0f},
                      EdgeCase{"OtherCollider", "Sticker", false, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::Quilvara::Scripts::Lobby::Test
