// The album's leaves in the shipped book: which photos each carries, how a finger
// turns one, and the hit test.
#include "scenes/album/page_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "scenes/album/album_test_support.h"

namespace Game::Quilvara::Scripts::Gallery::Test {
namespace {

using Strings = std::vector<std::string>;

// The pointer x of a screen point, from the screen's centre.
float X(engine::Vector2 p) { return p.x - 640.0f; }

// Each leaf shows the photos of its range, slot by slot, and reports which faces
// carry photos.
TEST(Album_Leaf, CarriesItsRangeOfPhotos) {
  AlbumStage s;
  const Strings n = s.Write(11);
  s.Load();
  EXPECT_EQ(s.Slots(0), (Strings{n[0], n[1]}));
  EXPECT_EQ(s.Slots(1), (Strings{n[2], n[3], n[4], n[5]}));
  EXPECT_EQ(s.Slots(2), (Strings{n[6], n[7], n[8], n[9]}));
  EXPECT_EQ(s.Slots(3), (Strings{n[10], "", "", ""}));
  EXPECT_EQ(s.Slots(5), (Strings{"", ""}));
  struct Flags {
    bool image, front, back;
  };
  const Flags want[6] = {{true, false, true}, {true, true, true}, {true, true, true},
                         {true, true, false}, {false, false, false}, {false, false, false}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("leaf " + std::to_string(i));
    EXPECT_EQ(s.Page(i)->hasImage, want[i].image);
    EXPECT_EQ(s.Page(i)->hasImageFront, want[i].front);
    EXPECT_EQ(s.Page(i)->hasImageBack, want[i].back);
  }
  // A filled slot is named after its photo and framed; an empty one is not.
  engine::SpriteRenderer* slot = s.SlotOf(n[10]);
  EXPECT_EQ(slot->gameObject()->name(), n[10]);
  EXPECT_TRUE(s.Page(3)->objEdges[0]->activeSelf());
  EXPECT_FALSE(s.Page(3)->objEdges[1]->activeSelf());
}

// A leaf lying left follows the finger to the right, squeezing as it turns and
// showing the face towards the camera; a move the wrong way changes nothing;
// released past 90 degrees it falls back, and with the finger across the spine it
// turns over. The leaf underneath shows while it turns.
TEST(Album_Leaf, LeftLeafFollowsTheFingerAndTurnsOrFallsBack) {
  AlbumStage s;
  s.Write(10);  // leaf 2 lies left alone (photos 8, 9)
  s.Load();
  ASSERT_EQ(s.Shown(), (Strings{"2L"}));
  PageController* leaf = s.Page(2);
  std::vector<std::string> completed;
  leaf->onPageCompleted.AddListener(
      [&](int i, EPage side) { completed.push_back(std::to_string(i) + (side == EPage::Left ? "L" : "R")); });

  const engine::Vector2 press = s.Margin(EPage::Left);
  const float f = X(press);
  s.h.Press(press);
  s.h.Step();
  EXPECT_TRUE(leaf->IsDrag());
  EXPECT_EQ(s.Played("album_turn_page"), 1);
  EXPECT_EQ(s.Shown(), (Strings{"1L", "2L"})) << "the leaf underneath is revealed";

  struct Move {
    float x;  // from the centre
    float angle;
  };
  // max((1 - (f - x) / (2 f)) * 180 - 10, 0); to the left of the press nothing changes.
  const float at = f + 100.0f;
  const Move moves[] = {{at, (1.0f - (f - at) / (2.0f * f)) * 180.0f - 10.0f}, {f - 50.0f, -1.0f}};
  float last = 180.0f;
  for (const Move& m : moves) {
    s.h.MoveTo({640.0f + m.x, press.y});
    s.h.Step();
    const float want = m.angle < 0.0f ? last : m.angle;
    EXPECT_NEAR(leaf->Angle(), want, 1e-3f) << "x " << m.x;
    last = want;
  }
  // About 137 degrees: 43 from flat, the back towards the camera.
  const float b = 180.0f - leaf->Angle();
  EXPECT_NEAR(leaf->transform()->localScale().x, std::fabs(1.0f - 0.6f * b / 90.0f), 1e-4f);
  EXPECT_TRUE(leaf->objBack->activeSelf());
  EXPECT_FALSE(leaf->objFront->activeSelf());

  s.h.Release({640.0f + f - 50.0f, press.y});
  s.h.Step();
  EXPECT_TRUE(leaf->IsMovingEnd());
  s.Rest();
  EXPECT_EQ(completed, (Strings{"2L"})) << "fell back to the left";
  EXPECT_NEAR(leaf->Angle(), 180.0f, 1e-3f);
  EXPECT_EQ(leaf->transform()->localScale().x, 1.0f);
  EXPECT_EQ(s.Shown(), (Strings{"2L"}));

  // Across the spine: over to the right. Spread 1 is open.
  s.h.Drag(press, {640.0f - f, press.y}, 0.3f);
  s.Rest();
  EXPECT_EQ(completed, (Strings{"2L", "2R"}));
  EXPECT_EQ(s.Shown(), (Strings{"1L", "2R"}));
  EXPECT_NEAR(leaf->Angle(), 0.0f, 1e-3f);
  EXPECT_TRUE(leaf->objFront->activeSelf());
  EXPECT_EQ(leaf->SortingOrder(), 12) << "lying right it draws at its scene order";
  EXPECT_EQ(s.Page(1)->SortingOrder(), 6) << "lying left: 5 + its index";
  EXPECT_TRUE(s.Arrow(0));
  EXPECT_TRUE(s.Arrow(1));
}

// A leaf lying right starts at 10 degrees, follows (f - x) / f * 90 + 10, ignores
// the wrong way and falls back when released before 90 degrees.
TEST(Album_Leaf, RightLeafStartsAtTenDegreesAndFallsBack) {
  AlbumStage s;
  s.Write(10);
  s.Load();
  s.h.Drag(s.Margin(EPage::Left), s.Margin(EPage::Right), 0.3f);  // leaf 2 over to the right
  s.Rest();
  ASSERT_EQ(s.Shown(), (Strings{"1L", "2R"}));
  PageController* leaf = s.Page(2);
  int completedRight = 0;
  leaf->onPageCompleted.AddListener([&](int, EPage side) { completedRight += side == EPage::Right; });

  const engine::Vector2 press = s.Margin(EPage::Right);
  const float f = X(press);
  s.h.Press(press);
  s.h.Step();
  s.h.MoveTo({press.x - 1.0f, press.y});
  s.h.Step();
  EXPECT_NEAR(leaf->Angle(), 1.0f / f * 90.0f + 10.0f, 1e-3f);
  s.h.MoveTo({press.x - 100.0f, press.y});
  s.h.Step();
  const float at = leaf->Angle();
  EXPECT_NEAR(at, 100.0f / f * 90.0f + 10.0f, 1e-3f);
  EXPECT_EQ(s.Shown(), (Strings{"1L", "2R"})) << "leaf 3 carries no photo: not revealed";
  s.h.MoveTo({press.x + 40.0f, press.y});
  s.h.Step();
  EXPECT_NEAR(leaf->Angle(), at, 1e-3f);
  s.h.Release({press.x + 40.0f, press.y});
  s.Rest();
  EXPECT_EQ(completedRight, 1);
  EXPECT_NEAR(leaf->Angle(), 0.0f, 1e-3f);
  EXPECT_EQ(s.Shown(), (Strings{"1L", "2R"}));
}

// Leaves that may not be turned by a finger: leaf 0, leaf 5, and a leaf lying
// right with no photo on its back.
TEST(Album_Leaf, SomeLeavesNeverFollowTheFinger) {
  struct Case {
    int photos;
    EPage side;
    int leaf;
  };
  for (const Case c : {Case{3, EPage::Left, 0}, Case{20, EPage::Right, 5}, Case{7, EPage::Right, 2}}) {
    SCOPED_TRACE(std::to_string(c.photos) + " photos, leaf " + std::to_string(c.leaf));
    AlbumStage s;
    s.Write(c.photos);
    s.Load();
    PageController* leaf = s.Page(c.leaf);
    ASSERT_TRUE(leaf->gameObject()->activeSelf());
    const float angle = leaf->Angle();
    const engine::Vector2 from = s.Margin(c.side);
    s.h.Drag(from, {1280.0f - from.x, from.y}, 0.3f);
    s.Rest();
    EXPECT_FALSE(leaf->IsDrag());
    EXPECT_EQ(leaf->Angle(), angle);
    EXPECT_EQ(s.Played("album_turn_page"), 0);
  }
}

// An automatic turn adds no 10 degrees: its first steps past the press column
// stay close to flat.
TEST(Album_Leaf, AutomaticTurnStartsFlat) {
  AlbumStage s;
  s.Write(10);
  s.Load();
  s.h.Drag(s.Margin(EPage::Left), s.Margin(EPage::Right), 0.3f);
  s.Rest();
  PageController* leaf = s.Page(2);
  leaf->MovePageAnimation();
  float smallest = 180.0f;
  for (int i = 0; i < 60 && leaf->IsMovingEnd(); ++i) {
    s.h.Step();
    if (leaf->Angle() > 0.0f) smallest = std::min(smallest, leaf->Angle());
  }
  EXPECT_LT(smallest, 10.0f);
  s.Rest();
  EXPECT_EQ(leaf->eCurrentPage, EPage::Left);
  EXPECT_NEAR(leaf->Angle(), 180.0f, 1e-3f);
}

// The hit test: a photo with a sprite is an image, a page margin is its side, a
// slot whose sprite was cleared is nothing: it keeps its name and box.
TEST(Album_Leaf, HitTestFindsPhotosAndSides) {
  AlbumStage s;
  const Strings n = s.Write(4);
  s.Load();
  PageController* leaf = s.Page(1);
  engine::SpriteRenderer* slot = s.SlotOf(n[2]);
  const engine::Vector2 photo = s.Screen(slot->transform()->position());
  EXPECT_EQ(leaf->CheckTouch(photo), EPage::Image);
  EXPECT_EQ(leaf->CheckTouch(s.Margin(EPage::Right)), EPage::Right);
  EXPECT_EQ(leaf->CheckTouch(s.Margin(EPage::Left)), EPage::Left);
  EXPECT_EQ(leaf->CheckTouch({640.0f, 710.0f}), EPage::Nothing);
  slot->SetSprite(nullptr);
  EXPECT_EQ(slot->gameObject()->name(), n[2]);
  EXPECT_EQ(leaf->CheckTouch(photo), EPage::Nothing) << "the empty slot's box is hit first";
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Gallery::Test
