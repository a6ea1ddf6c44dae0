// The album book in the shipped "99.QV_BookPageScene": the opening spread, the
// arrows, the zoom view with its close and delete buttons, new-photo mode, an
// empty album, bad photo files and leaving.
#include "scenes/album/book_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "game/frame/game_data.h"
#include "game/frame/game_scene.h"
#include "scenes/album/album_test_support.h"

namespace Game::Quilvara::Scripts::Gallery::Test {
namespace {

using Strings = std::vector<std::string>;

bool Exists(const std::string& name) { return std::filesystem::exists(Store::Util::SketchbookPath() + name); }

// The book opens at the spread of the newest photos; only the left arrow can be
// wanted then, since nothing lies after the newest photo.
TEST(Album_Book, OpensAtTheNewestPhotos) {
  struct Case {
    int photos;
    Strings shown;
    bool left;
  };
  const Case cases[] = {
      {0, {"0L"}, false},        {1, {"0L"}, false},        {2, {"0L"}, false},       {3, {"0L", "1R"}, false},
      {4, {"0L", "1R"}, false},  {5, {"1L"}, true},         {7, {"1L", "2R"}, true},  {9, {"2L"}, true},
      {12, {"2L", "3R"}, true},  {13, {"3L"}, true},        {16, {"3L", "4R"}, true}, {17, {"4L", "5R"}, true},
      {18, {"4L", "5R"}, true},  {19, {"4L", "5R"}, true},  {20, {"4L", "5R"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.photos) + " photos");
    AlbumStage s;
    const Strings n = s.Write(c.photos);
    BookManager* book = s.Load();
    EXPECT_EQ(book->ImageCount(), c.photos);
    EXPECT_EQ(s.Shown(), c.shown);
    EXPECT_EQ(s.Arrow(0), c.left);
    EXPECT_FALSE(s.Arrow(1));
    // The newest photo is on the open spread.
    if (c.photos > 0) {
      EXPECT_TRUE(s.SlotOf(n.back())->gameObject()->activeInHierarchy());
    }
    // Leaf 5 never turns by the finger; a shown leaf 1 to 4 does.
    for (int i = 0; i < PageController::kPageCount; ++i)
      EXPECT_EQ(s.Page(i)->UseTouchDrag(), i != 0 && i != 5 && s.Page(i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(s.Played("bgm_album"), 1);
  }
}

// The arrows turn the top leaf of their side by itself, both ways; each hides
// for the turn and comes back by the new spread's rule; touches wait until 0.5 s
// after the turn. A photo pressed in that half second opens nothing and leaves
// its leaf usable.
TEST(Album_Book, ArrowsTurnPagesBothWays) {
  AlbumStage s;
  const Strings n = s.Write(5);  // photo 4 alone on the left page
  BookManager* book = s.Load();
  ASSERT_EQ(s.Shown(), (Strings{"1L"}));
  ASSERT_TRUE(s.Arrow(0));

  s.Click(s.ScreenOf("Root/Book/ButtonLeft"));
  EXPECT_TRUE(book->TouchBlock());
  EXPECT_EQ(s.Played("album_arrow_select"), 1);
  EXPECT_EQ(s.Played("album_turn_page"), 1);
  EXPECT_TRUE(s.h.log().Contains("Sound : RightButton"));
  EXPECT_EQ(s.Shown(), (Strings{"0L", "1L"})) << "leaf 0 shows underneath";
  EXPECT_FALSE(book->colliderPageDragAreas[0]->enabled());
  s.h.Advance(0.5f);
  EXPECT_GT(s.Page(1)->Angle(), 0.0f);
  EXPECT_LT(s.Page(1)->Angle(), 180.0f);
  ASSERT_TRUE(s.h.StepUntil([&] { return s.Page(1)->eCurrentPage == EPage::Right; }));
  EXPECT_EQ(s.Shown(), (Strings{"0L", "1R"}));
  EXPECT_TRUE(book->IsDragging()) << "touches wait 0.5 s after the turn";
  s.TapPhoto(n[2]);
  s.h.Advance(0.5f);
  EXPECT_FALSE(book->IsShowPopUp());
  s.Rest();
  EXPECT_FALSE(book->TouchBlock());
  EXPECT_TRUE(book->colliderPageDragAreas[0]->enabled());
  EXPECT_FALSE(s.Arrow(0));
  EXPECT_TRUE(s.Arrow(1));
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(s.Page(i)->ShowPopUp()) << "the press in the rest froze leaf " << i;

  s.Click(s.ScreenOf("Root/Book/ButtonRight"));
  EXPECT_TRUE(s.h.log().Contains("Sound : LeftButton"));
  s.Rest(2.0f);
  EXPECT_EQ(s.Shown(), (Strings{"1L"}));
  EXPECT_TRUE(s.Arrow(0));
  EXPECT_FALSE(s.Arrow(1));
  EXPECT_EQ(s.Played("album_turn_page"), 2);
}

// A press on a photo flies its copy to the middle over the dimmer and brings in
// the two buttons; a press on a button that is released away from it cancels it;
// close and the back key fly the copy back to its slot.
TEST(Album_Book, ZoomOpensAndCloses) {
  AlbumStage s;
  const Strings n = s.Write(4);
  BookManager* book = s.Load();
  engine::SpriteRenderer* slot = s.SlotOf(n[2]);
  const engine::Vector3 home = slot->transform()->position();
  engine::GameObject* copy = book->objCopyImage.Get();
  engine::GameObject* close = book->objPopUpClose.Get();
  engine::GameObject* trash = book->objPopUpTrash.Get();

  for (int road = 0; road < 2; ++road) {
    SCOPED_TRACE(road == 0 ? "close button" : "back key");
    s.TapPhoto(n[2]);
    EXPECT_EQ(book->ImageFile(), n[2]);
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    EXPECT_TRUE(copy->activeSelf());
    s.h.Advance(0.7f);
    EXPECT_TRUE(book->IsShowPopUp());
    EXPECT_NEAR(copy->transform()->position().y, 0.37f, 1e-4f);
    EXPECT_NEAR(copy->transform()->localScale().x, 0.86f, 1e-4f);
    EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sprite(), slot->sprite());
    EXPECT_NEAR(book->objPopUpBack->GetComponent<engine::SpriteRenderer>()->color().a, 0.6f, 1e-4f);
    EXPECT_NEAR(close->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(trash->activeSelf());
    EXPECT_FALSE(book->btnBack->enabled());
    EXPECT_TRUE(s.Page(0)->ShowPopUp()) << "the leaves are frozen";

    // Pressed, then released away: the button grows back and the view stays.
    s.h.Press(s.ScreenOf("Root/BtnPopupClose"));
    s.h.Step();
    s.h.Advance(0.3f);
    EXPECT_NEAR(close->transform()->localScale().x, 0.8f, 1e-3f);
    s.h.Release({640, 360});
    s.h.Advance(0.3f);
    EXPECT_NEAR(close->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_FALSE(book->IsAnimating());
    EXPECT_TRUE(book->IsShowPopUp());

    if (road == 0)
      s.Click(s.ScreenOf("Root/BtnPopupClose"));
    else
      s.h.Back();
    s.Rest();
    EXPECT_FALSE(book->IsShowPopUp());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_EQ(slot->transform()->position(), home);
    EXPECT_TRUE(book->btnBack->enabled());
    EXPECT_FALSE(s.Page(1)->ShowPopUp());
    EXPECT_FALSE(s.Scene()->IsMoving()) << "back closed the view and nothing else";
  }
  EXPECT_EQ(s.Played("album_photo_select"), 2);
  EXPECT_EQ(s.Played("album_photo_zoom"), 3);
  EXPECT_EQ(s.Played("album_photo_reset"), 2);
  // The book is usable again: the next photo opens.
  s.TapPhoto(n[0]);
  s.h.Advance(0.5f);
  EXPECT_TRUE(book->IsShowPopUp());
}

// Delete removes the zoomed photo's file and lays the pages out again from the
// first shown leaf, one spread back when its left page is left empty.
TEST(Album_Book, DeleteRemovesTheFileAndRelaysThePages) {
  struct Case {
    int photos;
    int deleted;
    Strings shown;
    bool left;
  };
  const Case cases[] = {
      {1, 0, {"0L", "1R"}, false},   // the only photo: leaf 0 and an empty leaf 1
      {5, 4, {"0L", "1R"}, false},   // the only photo of a left page: back one spread
      {8, 5, {"1L", "2R"}, true},    // a full spread keeps its place
      {17, 16, {"3L", "4R"}, true},  // 17 -> 16: the spread before
      {20, 17, {"4L", "5R"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.photos) + " photos, deleting photo " + std::to_string(c.deleted));
    AlbumStage s;
    const Strings n = s.Write(c.photos);
    BookManager* book = s.Load();
    s.TapPhoto(n[static_cast<size_t>(c.deleted)]);
    s.h.Advance(0.5f);
    ASSERT_TRUE(book->IsShowPopUp());
    s.Click(s.ScreenOf("Root/BtnPopupTrash"));
    s.Rest();
    EXPECT_FALSE(Exists(n[static_cast<size_t>(c.deleted)]));
    EXPECT_EQ(book->ImageCount(), c.photos - 1);
    EXPECT_EQ(s.Shown(), c.shown);
    EXPECT_EQ(s.Arrow(0), c.left);
    EXPECT_FALSE(book->IsShowPopUp());
    EXPECT_FALSE(book->objCopyImage->activeSelf());
    EXPECT_TRUE(book->btnBack->enabled());
    EXPECT_EQ(s.Played("album_photo_delete"), 1);
    EXPECT_EQ(s.Played("album_photo_reset"), 0);
    // Every remaining photo sits in the slot of its new index.
    Strings rest = n;
    rest.erase(rest.begin() + c.deleted);
    for (size_t i = 0; i < rest.size(); ++i) {
      engine::SpriteRenderer* slot = s.SlotOf(rest[i]);
      ASSERT_NE(slot, nullptr) << rest[i];
      const int leaf = i < 2 ? 0 : static_cast<int>((i + 2) / 4);
      EXPECT_EQ(s.Slots(leaf)[(i < 2 ? i : (i + 2) % 4)], rest[i]) << "leaf " << leaf;
    }
    for (int i = 0; i < PageController::kPageCount; ++i) EXPECT_FALSE(s.Page(i)->ShowPopUp()) << i;
  }
}

// New-photo mode: the newest photo's zoom opens by itself with no buttons; the
// back key leaves it open; it closes itself after 2 s, flies back to its place on
// the open spread and the mode ends.
TEST(Album_Book, NewPhotoModePresentsTheNewestPhoto) {
  AlbumStage s;
  const Strings n = s.Write(6);  // photos 4 and 5 on the left page (leaf 1)
  s.MarkNewest(n[5]);
  BookManager* book = s.Open();
  engine::SpriteRenderer* slot = s.SlotOf(n[5]);
  EXPECT_EQ(book->ImageFile(), n[5]);
  EXPECT_FALSE(slot->gameObject()->activeSelf());
  s.h.Advance(0.7f);
  EXPECT_TRUE(book->IsShowPopUp());
  EXPECT_FALSE(book->objPopUpClose->activeSelf());
  EXPECT_FALSE(book->objPopUpTrash->activeSelf());
  EXPECT_EQ(s.Played("album_last_photo"), 1);
  EXPECT_EQ(s.Played("album_photo_select"), 0);
  EXPECT_NE(s.h.Find("NewPhotoEffect(Clone)"), nullptr);
  s.h.Back();
  s.h.Step();
  EXPECT_TRUE(book->IsShowPopUp()) << "the back key waits for the automatic close";
  EXPECT_FALSE(s.Scene()->IsMoving());

  s.h.Advance(2.5f);
  EXPECT_FALSE(book->IsShowPopUp());
  EXPECT_FALSE(Store::GameData::SaveNewImage);
  EXPECT_EQ(s.Played("album_last_photo_move"), 1);
  EXPECT_TRUE(slot->gameObject()->activeSelf());
  EXPECT_LT(slot->transform()->position().x, 0.0f) << "on the left page";
  EXPECT_TRUE(s.Arrow(0));

  // The book is usable: a photo opens with its buttons now.
  s.TapPhoto(n[4]);
  s.h.Advance(0.5f);
  EXPECT_TRUE(book->objPopUpTrash->activeSelf());
}

// The copy of the new photo returns to where the open spread shows the photo,
// on either page.
TEST(Album_Book, NewPhotoFliesFromItsPlaceOnTheSpread) {
  for (int photos : {1, 4, 7, 9}) {
    SCOPED_TRACE(std::to_string(photos) + " photos");
    AlbumStage s;
    const Strings n = s.Write(photos);
    s.MarkNewest(n.back());
    s.Open();
    s.h.Advance(3.0f);
    ASSERT_FALSE(Store::GameData::SaveNewImage);
    const engine::Vector3 end = s.book->objCopyImage->transform()->position();
    const engine::Vector3 slot = s.SlotOf(n.back())->transform()->position();
    EXPECT_NEAR(end.x, slot.x, 1e-4f);
    EXPECT_NEAR(end.y, slot.y, 1e-4f);
    EXPECT_EQ(slot.x < 0.0f, photos % 4 == 1 || photos % 4 == 2) << "left page";
  }
}

// An empty album shows leaf 0 alone, no arrows, and ignores taps and drags.
TEST(Album_Book, EmptyAlbum) {
  AlbumStage s;
  BookManager* book = s.Load();
  EXPECT_EQ(s.Shown(), (Strings{"0L"}));
  EXPECT_EQ(s.Slots(0), (Strings{"", ""}));
  s.h.Tap(s.Screen({-kPageX, 1.5f + kBookY, 0}));
  s.h.Drag(s.Margin(EPage::Left), s.Margin(EPage::Right), 0.3f);
  s.Rest();
  EXPECT_FALSE(book->IsShowPopUp());
  EXPECT_FALSE(book->objCopyImage->activeSelf());
  EXPECT_EQ(s.Shown(), (Strings{"0L"}));
  EXPECT_FALSE(s.Arrow(0));
  EXPECT_FALSE(s.Arrow(1));
}

// A photo file that does not decode keeps its place in the listing with an empty
// slot and a log line; the others show by their index. New-photo mode for a
// newest photo that is not there ends at once with a log line.
TEST(Album_Book, BadPhotoFilesGiveEmptySlots) {
  AlbumStage s;
  Strings n = s.Write(3);
  const std::string broken = "sketch_1700000000500.png";  // between photos 0 and 1
  Tavoli::Quilvara::Scripts::Common::Test::WriteBytes(broken, "not a png");
  s.MarkNewest("sketch_1800000000000.png");  // written and gone
  BookManager* book = s.Load();
  EXPECT_EQ(book->ImageCount(), 4);
  EXPECT_EQ(s.Slots(0), (Strings{n[0], ""}));
  EXPECT_EQ(s.Slots(1), (Strings{n[1], n[2], "", ""}));
  EXPECT_TRUE(s.h.log().Contains("PageController : the album photo " + broken + " does not load"));
  EXPECT_TRUE(s.h.log().Contains("is not in the album"));
  EXPECT_FALSE(Store::GameData::SaveNewImage);
  EXPECT_FALSE(book->IsShowPopUp());

  // The empty slot opens nothing; a real photo opens with its buttons.
  s.h.Tap(s.Screen({-kPageX, -1.5f + kBookY, 0}));
  s.h.Advance(0.5f);
  EXPECT_FALSE(book->IsShowPopUp());
  s.TapPhoto(n[1]);
  s.h.Advance(0.5f);
  EXPECT_TRUE(book->IsShowPopUp());
  EXPECT_TRUE(book->objPopUpClose->activeSelf());
}

// The scene: the camera's field of view frames z = 0 as its orthographic size
// would; back leaves for the lobby with the click "Album_Back", and the play
// time of "Album" ends.
TEST(Album_Scene, PerspectiveFramingAndBackToTheLobby) {
  AlbumStage s;
  s.Write(2);
  s.Load();
  engine::Camera* cam = engine::Camera::main();
  EXPECT_FALSE(cam->orthographic());
  EXPECT_NEAR(cam->fieldOfView(), 2.0f * std::atan(3.6f / 10.0f) * 57.29578f, 1e-3f);
  const engine::Vector3 p = cam->WorldToScreenPoint({2.0f, 1.0f, 0.0f});
  EXPECT_NEAR(p.x, 840.0f, 0.01f);
  EXPECT_NEAR(p.y, 460.0f, 0.01f);
  EXPECT_NEAR(GalleryScene::GetFOV(1.0f, 1.0f), 90.0f, 1e-4f);

  s.h.Back();
  s.h.Step();
  EXPECT_TRUE(s.Scene()->IsMoving());
  EXPECT_EQ(s.Events("contents_click_Album_Back"), 1);
  EXPECT_EQ(s.Events("contents_playtime_Album"), 1);
  ASSERT_TRUE(s.h.StepUntil([&] { return s.h.engine().scenes().activeSceneName() == "5.QV_Lobby"; }, 20.0f));
}

// The lobby's road into the album: a move to GameData's album scene name loads
// this book behind the loading view.
TEST(Album_Scene, ReachedByTheAlbumSceneName) {
  AlbumStage s;
  const Strings n = s.Write(3);
  ASSERT_TRUE(s.h.LoadScene("5.QV_Lobby"));
  engine::Camera::main()->SetCullingMask(0);
  s.h.Step();
  auto* lobby = s.h.Find("Scene")->GetComponent<Tavoli::Quilvara::Scripts::Common::GameScene>();
  lobby->MoveScene(Tavoli::Quilvara::Scripts::Common::GameData::Instance()->Album,
                   Tavoli::Quilvara::Scripts::Common::GameScene::ScreenEffectType::None);
  ASSERT_TRUE(s.h.StepUntil([&] { return s.h.engine().scenes().activeSceneName() == kScene; }, 20.0f));
  engine::Camera::main()->SetCullingMask(0);
  s.h.Advance(1.0f);
  s.book = s.h.Find("Root/Book")->GetComponent<BookManager>();
  EXPECT_EQ(s.Shown(), (Strings{"0L", "1R"}));
  EXPECT_EQ(s.Slots(1)[0], n[2]);
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Gallery::Test
