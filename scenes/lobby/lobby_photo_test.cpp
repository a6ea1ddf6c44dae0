// Photo mode in the lobby: the camera button zooms out and sets the princess
// posing; the shutter writes a photo through the photo store, the map zooms
// back, and the first photo ever is followed by the album tutorial; the
// decoration panel sends the characters and the overlay buttons away and back,
// and the purchase that completes the collection ends in the celebration.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/skeleton/animation_state.h"
#include "game/frame/photo/game_data.h"
#include "game/frame/photo/util.h"
#include "module/resolution/resolution_manager.h"
#include "scenes/lobby/lobby_deco_test_support.h"

namespace Game::Quilvara::Scripts::Lobby::Test {
namespace {

using EItemType = GameData::EItemType;

float HalfWidth() { return Pavix::Module::Resolution::ResolutionManager::Instance()->GameRealSize().x; }

std::string PrincessAnimation(LobbyScene* scene) {
  auto* body = scene->_character ? scene->_character->spineBody.Get() : nullptr;
  auto entry = body && body->AnimationState() ? body->AnimationState()->GetCurrent(0) : nullptr;
  return entry && entry->Animation() ? entry->Animation()->name : "";
}

struct PhotoStage : DecoStage {
  explicit PhotoStage(const std::string& dir) : DecoStage(dir) {}
  void TapCamera() { TapAt("Canvas/CameraButton"); }
  bool Dimmed(const std::string& button) {
    return h.Find("Canvas/" + button)->transform()->Find("Image/Black")->gameObject()->activeSelf();
  }
  bool ButtonOn(const std::string& button) { return h.Find("Canvas/" + button)->GetComponent<LobbyScene::Button>()->enabled(); }
  bool MapTouch() { return h.Find("Root")->GetComponent<LobbyScene::UserInput>()->enabled(); }
};

std::string FreshDir(const char* name) {
  const std::string dir = testing::TempDir() + name + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  return dir;
}

// The camera button: buttons and map touches off, dims on, the map zoomed out
// to 0.83 with its range for 3100 pixels, the tool in after 0.5 s and the
// princess posing; the shutter stores a photo; 2.7 s later the map is back and
// the touches return; the first photo brings the album tutorial.
TEST(Lobby_Photo, TakesAPhotoAndLeadsToTheAlbumTutorialOnce) {
  PhotoStage s(FreshDir("qv-lobby-photo-"));
  ASSERT_NE(s.Open(0, /*albumTutorialSeen*/ false), nullptr);
  LobbyScene* scene = s.Scene();
  N01::Common::Scripts::Core::GameData::SaveNewImage = false;
  const int before = N01::Common::Scripts::Core::Util::Instance()->GetSketchbookFileSize();

  s.TapCamera();
  EXPECT_FALSE(s.ButtonOn("CameraButton"));
  EXPECT_FALSE(s.ButtonOn("AlbumButton"));
  EXPECT_FALSE(s.MapTouch());
  EXPECT_TRUE(s.Dimmed("AlbumButton"));
  EXPECT_TRUE(s.h.Find("Deco/BtnOpen")->transform()->Find("Black")->gameObject()->activeSelf());
  EXPECT_NEAR(scene->MovableDistance(), 15.5f - HalfWidth(), 1e-3f);
  s.h.Advance(0.6f);
  EXPECT_NEAR(s.Root()->localScale().x, 0.83f, 1e-3f);
  EXPECT_TRUE(s.Scene()->takePicture->gameObject()->activeSelf());
  EXPECT_GE(scene->CurrentPose(), 1);
  EXPECT_EQ(PrincessAnimation(scene), "04_contents_select/pose_0" + std::to_string(scene->CurrentPose()));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("qv_tutorial_5.QV_Lobby_1"));

  s.h.Advance(0.5f);  // the frame has popped in
  s.TapAt("TakePicture/Camera/CameraFrame/Button");
  ASSERT_TRUE(s.h.StepUntil([] { return N01::Common::Scripts::Core::GameData::SaveNewImage; }, 3.0f));
  EXPECT_EQ(N01::Common::Scripts::Core::Util::Instance()->GetSketchbookFileSize(), before + 1);
  EXPECT_FALSE(N01::Common::Scripts::Core::GameData::GetLastImageName().empty());
  const int pose = scene->CurrentPose();
  s.h.Advance(2.8f);
  EXPECT_EQ(scene->CurrentPose(), pose) << "the shutter stopped the poses";
  EXPECT_NEAR(s.Root()->localScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(scene->MovableDistance(), 16.3f - HalfWidth(), 1e-3f);
  EXPECT_FALSE(s.Dimmed("AlbumButton"));
  s.h.Advance(1.2f);  // the photo has flown to the album button
  EXPECT_FALSE(s.Scene()->takePicture->gameObject()->activeSelf());
  EXPECT_TRUE(s.Scene()->tutorial->activeSelf()) << "the album tutorial after the first photo";
  EXPECT_TRUE(GameData::Instance()->isAlbumtutorial);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("qv_tutorial_5.QV_Lobby_4"));
  EXPECT_TRUE(s.ButtonOn("AlbumButton"));
  EXPECT_FALSE(s.ButtonOn("CameraButton"));
  EXPECT_FALSE(scene->IsTouchableAll());
  EXPECT_EQ(s.Played("photo_6_shutter"), 1);
  EXPECT_EQ(s.Clicked("Camera"), 1);

  // The album button leaves with the princess parked and hidden.
  s.TapAt("Canvas/AlbumButton");
  EXPECT_EQ(GameData::Instance()->preScene, "5.QV_Lobby");
  engine::Transform* parked = GameData::Instance()->transform()->Find("Character");
  ASSERT_NE(parked, nullptr);
  EXPECT_FALSE(parked->gameObject()->activeSelf());
  EXPECT_EQ(s.Clicked("Album"), 1);
}

// A later photo (the album tutorial seen) returns to the idle chains, and the
// touches come back with the zoom.
TEST(Lobby_Photo, ALaterPhotoReturnsToTheIdleChains) {
  PhotoStage s(FreshDir("qv-lobby-photo2-"));
  ASSERT_NE(s.Open(), nullptr);
  s.TapCamera();
  s.h.Advance(1.1f);
  s.TapAt("TakePicture/Camera/CameraFrame/Button");
  s.h.Advance(5.0f);
  EXPECT_FALSE(s.Scene()->tutorial->activeSelf());
  EXPECT_TRUE(s.ButtonOn("CameraButton"));
  EXPECT_TRUE(s.MapTouch());
  EXPECT_EQ(PrincessAnimation(s.Scene()).rfind("04_contents_select/idle_0", 0), 0u);
}

// Poses change every 4 s, never the same twice in a row; with a hand item
// they are 4 to 8 only, and the sound number is the pose's within 1 to 4.
TEST(Lobby_Photo, PosesNeverRepeatAndKeepToTheHandItemRange) {
  PhotoStage s(FreshDir("qv-lobby-pose-"));
  GameData::Instance()->handItem = "item_wand";
  ASSERT_NE(s.Open(), nullptr);
  s.TapCamera();
  s.h.Advance(0.4f);
  std::set<int> seen;
  int last = 0;
  for (int i = 0; i < 6; ++i) {
    const int pose = s.Scene()->CurrentPose();
    EXPECT_NE(pose, last);
    EXPECT_GE(pose, 4);
    EXPECT_LE(pose, 8);
    seen.insert(pose);
    last = pose;
    s.h.Advance(4.0f);
  }
  EXPECT_GT(seen.size(), 2u);
  for (int p : seen)
    EXPECT_GE(s.Played("contents_princess_photo_0" + std::to_string(p <= 4 ? p : p - 4)), 1);
}

// The panel sends the characters away with "contents_princess_appear" and back
// with "contents_princess_disappear"; the overlay buttons shrink away and come
// back; no content is entered while it is open.
TEST(Lobby_Photo, DecorationPanelSendsTheLobbyAwayAndBack) {
  PhotoStage s(FreshDir("qv-lobby-decohooks-"));
  ASSERT_NE(s.Open(), nullptr);
  LobbyScene* scene = s.Scene();
  s.TapOpen();
  EXPECT_EQ(s.Played("contents_princess_appear"), 1);
  s.h.Advance(kOpened);
  EXPECT_FALSE(scene->_character->gameObject()->activeSelf());
  EXPECT_FALSE(s.Root()->Find("Tuffaloo")->gameObject()->activeSelf());
  EXPECT_NEAR(s.h.Find("Canvas/CameraButton/Image")->transform()->localScale().x, 0.0f, 1e-3f);
  EXPECT_FALSE(s.ButtonOn("AttendenceButton"));
  EXPECT_NEAR(scene->MovableDistance(), 15.5f - HalfWidth(), 1e-3f);
  LobbyContentButton* hair = nullptr;
  EXPECT_FALSE(scene->IsEnterGameButton(hair)) << "the pointer rests on no open hit area";
  for (const auto& ref : scene->contentButtons) EXPECT_FALSE(ref->userInput->TouchCollider()->enabled());
  EXPECT_EQ(s.Clicked("Contents_Decor"), 1);

  s.TapClose();
  EXPECT_EQ(s.Played("contents_princess_disappear"), 1);
  s.h.Advance(1.6f);
  EXPECT_TRUE(scene->_character->gameObject()->activeSelf());
  EXPECT_NEAR(s.h.Find("Canvas/CameraButton/Image")->transform()->localScale().x, 1.0f, 1e-3f);
  EXPECT_TRUE(s.ButtonOn("AttendenceButton"));
  for (const auto& ref : scene->contentButtons) EXPECT_TRUE(ref->userInput->TouchCollider()->enabled());
  EXPECT_NEAR(scene->MovableDistance(), 16.3f - HalfWidth(), 1e-3f);
}

// Closing after the purchase that completed the collection: the map returns
// to the centre, the celebration plays, and the touches come back only after
// the princess's third "joy".
TEST(Lobby_Photo, TheLastPurchaseEndsInTheCelebration) {
  PhotoStage s(FreshDir("qv-lobby-allbuy-"));
  GameData& gd = *GameData::Instance();
  for (int c = 0; c < 8; ++c)
    for (int v = 1; v < 6; ++v)
      if (c != 3 || v != 1) gd.BuyItem(static_cast<EItemType>(c), v);
  ASSERT_NE(s.Open(5), nullptr);
  LobbyScene* scene = s.Scene();
  s.TapOpen();
  s.h.Advance(kOpened);
  s.TapCategory(3);
  s.h.Advance(0.8f);
  s.TapBox(1);
  s.h.Advance(1.0f);
  ASSERT_TRUE(s.Panel()->isAllBuyItem);
  s.Root()->SetLocalPosition({4.0f, 0, 0});
  s.TapClose();
  EXPECT_FALSE(scene->IsTouchableAll());
  s.h.Advance(1.2f);
  EXPECT_TRUE(s.h.log().Contains("AllBuyItem"));
  s.h.Advance(0.5f);
  EXPECT_NEAR(s.RootX(), 0.0f, 1e-3f);
  EXPECT_EQ(s.Played("contents_tuffaloo_joy"), 1);
  EXPECT_EQ(s.Played("contents_particle"), 1);
  EXPECT_EQ(PrincessAnimation(scene), "04_contents_select/joy");
  EXPECT_FALSE(scene->IsTouchableAll());
  ASSERT_TRUE(s.h.StepUntil([&] { return scene->IsTouchableAll(); }, 10.0f));
  EXPECT_NE(PrincessAnimation(scene), "04_contents_select/joy");
}

}  // namespace
}  // namespace Game::Quilvara::Scripts::Lobby::Test
