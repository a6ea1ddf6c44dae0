// The photo store: the album listings and deletions, the cap and the records of
// a capture, and what a failed write leaves.
#include <gtest/gtest.h>
#include <png.h>

#include <regex>

#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "game/frame/photo/game_data.h"
#include "game/frame/photo/photo_test_support.h"

using namespace engine;

namespace Tavoli::Quilvara::Scripts::Common::Test {
namespace {

struct StoreFixture {
  Harness h{FrameHarnessConfig()};
  StoreFixture() {
    Store::GameData::SaveNewImage = false;
  }
  Store::Util& store() { return *Store::Util::Instance(); }
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    store().GetSketchbookFiles(names);
    return names;
  }
};

// Every reader makes the folder; only lower-case ".png" and ".jpg" files count,
// in name order.
TEST(Frame_PhotoStore, ListsOnlyAlbumImagesInNameOrder) {
  StoreFixture f;
  EXPECT_EQ(f.store().GetSketchbookFileSize(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(Store::Util::SketchbookPath()));
  const auto names = WriteAlbum(3);
  WritePng("X.PNG");
  WritePng("b.jpg");
  WriteBytes("notes.txt", "hi");
  std::filesystem::create_directories(AlbumDir() / "folder.png");
  EXPECT_EQ(f.Listed(), (std::vector<std::string>{"b.jpg", names[0], names[1], names[2]}));
  EXPECT_EQ(f.store().GetSketchbookFileSize(), 4);
  auto last = f.store().GetSketchbookLastImage();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->name(), names[2]);
}

// The album asks for pages by start and end index; bad ranges give nothing.
TEST(Frame_PhotoStore, SpritesOfARange) {
  struct Case { int images, start, maxCount; size_t expected; bool logged; };
  for (const Case& c : {Case{5, 6, 10, 0, false}, Case{8, 6, 10, 2, false}, Case{8, 0, 0, 8, false},
                        Case{20, 18, 20, 2, false}, Case{19, 18, 20, 1, false}, Case{8, 6, 2, 0, true},
                        Case{0, 0, 0, 0, false}, Case{8, -1, 0, 0, true}}) {
    StoreFixture f;
    const auto names = WriteAlbum(c.images);
    std::vector<std::shared_ptr<Sprite>> sprites{nullptr};
    f.h.log().Clear();
    f.store().GetSketchbookSprites(sprites, c.start, c.maxCount);
    const std::string what = std::to_string(c.images) + " images, (" + std::to_string(c.start) + ", " +
                             std::to_string(c.maxCount) + ")";
    ASSERT_EQ(sprites.size(), c.expected) << what;
    EXPECT_EQ(f.h.log().Contains("GetSketchbookSprites"), c.logged) << what;
    for (size_t i = 0; i < sprites.size(); ++i) {
      ASSERT_TRUE(sprites[i]) << what;
      EXPECT_EQ(sprites[i]->name(), names[static_cast<size_t>(c.start) + i]) << what;
      EXPECT_EQ(sprites[i]->pixelsPerUnit(), 100.0f);
      EXPECT_EQ(sprites[i]->pivotNormalized(), (Vector2{0.5f, 0.5f}));
      EXPECT_EQ(sprites[i]->meshType(), SpriteMeshType::Tight);
    }
  }
}

// A file that does not decode is left out of the sprites (every entry has one)
// but still counts as an album image.
TEST(Frame_PhotoStore, ACorruptImageIsLeftOutOfTheSprites) {
  StoreFixture f;
  const auto names = WriteAlbum(3);
  WriteBytes(names[1], "not a png at all");
  std::vector<std::shared_ptr<Sprite>> sprites;
  f.store().GetSketchbookSprites(sprites, 0, 0);
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name(), names[0]);
  EXPECT_EQ(sprites[1]->name(), names[2]);
  EXPECT_TRUE(f.h.log().Contains("ERROR : LoadTexture(" + Store::Util::SketchbookPath() + names[1] + ")"));
  EXPECT_EQ(f.store().GetSketchbookFileSize(), 3);
  EXPECT_FALSE(f.store().LoadTexture(Store::Util::SketchbookPath() + "missing.png"));
  EXPECT_FALSE(f.store().LoadTexture(Store::Util::SketchbookPath()));
}

TEST(Frame_PhotoStore, DeletesByIndexAndByName) {
  StoreFixture f;
  const auto names = WriteAlbum(4);
  WritePng("X.PNG");
  f.store().DeleteImageFile(-1);
  EXPECT_EQ(f.Listed(), (std::vector<std::string>{names[0], names[1], names[2]}));
  f.h.log().Clear();
  for (int bad : {3, -2, 100}) f.store().DeleteImageFile(bad);
  EXPECT_EQ(f.h.log().Count("DeleteImageFile("), 3);
  EXPECT_EQ(f.Listed().size(), 3u);
  f.store().DeleteImageFile(0);
  EXPECT_EQ(f.Listed(), (std::vector<std::string>{names[1], names[2]}));

  f.store().DeleteImageFile(names[2]);
  EXPECT_EQ(f.Listed(), (std::vector<std::string>{names[1]}));
  // By name: any file of the folder, but only one the folder itself lists.
  f.store().DeleteImageFile(std::string("X.PNG"));
  WriteBytes("../outside.png", "x");
  for (const char* other : {"nothing.png", "../outside.png", ""}) f.store().DeleteImageFile(std::string(other));
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{names[1]}));
  EXPECT_TRUE(std::filesystem::exists(AlbumDir() / "../outside.png"));

  // An empty folder: nothing to delete, no image to show.
  f.store().DeleteImageFile(names[1]);
  f.h.log().Clear();
  f.store().DeleteImageFile(-1);
  EXPECT_TRUE(f.h.log().Contains("DeleteImageFile(-1)"));
  EXPECT_FALSE(f.store().GetSketchbookLastImage());
}

TEST(Frame_PhotoStore, StoredKeysAndTutorialFlag) {
  StoreFixture f;
  EXPECT_EQ(Store::GameData::GetLastImageName(), "");
  Store::GameData::SetLastImageName("sketch_1.png");
  EXPECT_EQ(PlayerPrefs::GetString("qv_sketchbook_last_image_name"), "sketch_1.png");
  EXPECT_TRUE(Store::GameData::IsSketchbookTutorial());
  Store::GameData::DoneSketchbookTutorial();
  EXPECT_EQ(PlayerPrefs::GetInt("qv_sketchbook_game_tutorial_intro"), 1);
  EXPECT_FALSE(Store::GameData::IsSketchbookTutorial());
}

// A capture of a scene framed by the capture camera.
struct CaptureFixture : StoreFixture {
  Store::CaptureCamera* cap = nullptr;
  std::shared_ptr<Sprite> got;
  int answers = 0;
  CaptureFixture() {
    MakeMainCamera();
    auto tex = std::make_shared<Texture2D>(200, 100);
    tex->SetPixels(std::vector<Color>(200 * 100, Color{1, 0, 0, 1}));
    tex->Apply();
    GameObject* subject = GameObject::Create("Subject");
    subject->transform()->SetPosition({-1, 0, 0});
    subject->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(tex, {0, 0, 200, 100}, {0.5f, 0.5f}));
    cap = MakeCaptureCamera();
    h.Step();
  }
  std::string Shoot() {
    const std::string name = Store::CaptureCamera::FileNameAt(Time::UnixMillis());
    cap->SaveCanvasByCamera([this](std::shared_ptr<Sprite> s) {
      got = std::move(s);
      ++answers;
    });
    return name;
  }
};

// The file is a 936 x 600 RGB PNG named after the clock; the records follow it.
TEST(Frame_PhotoStore, ACaptureWritesAnRgbPngAndRecordsIt) {
  CaptureFixture f;
  const std::string name = f.Shoot();
  EXPECT_EQ(f.answers, 0) << "the write runs off the frame";
  EXPECT_EQ(Store::GameData::GetLastImageName(), "") << "nothing recorded before the write";
  f.h.Step(2);
  ASSERT_EQ(f.answers, 1);
  ASSERT_TRUE(f.got);
  EXPECT_TRUE(std::regex_match(name, std::regex("sketch_[0-9]{13}\\.png"))) << name;
  EXPECT_EQ(f.got->name(), name);
  EXPECT_EQ(f.got->rect().width, 936.0f);
  EXPECT_EQ(Store::GameData::GetLastImageName(), name);
  EXPECT_TRUE(Store::GameData::SaveNewImage);
  EXPECT_EQ(f.cap->renderTexture()->width(), 936);
  EXPECT_EQ(f.cap->renderTexture()->depth(), 24);
  EXPECT_EQ(f.cap->_captureCamera->targetTexture(), f.cap->renderTexture()) << "kept as the camera's target";

  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  const std::string path = Store::Util::SketchbookPath() + name;
  ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
  EXPECT_EQ(img.width, 936u);
  EXPECT_EQ(img.height, 600u);
  EXPECT_EQ(img.format & PNG_FORMAT_FLAG_ALPHA, 0u);
  EXPECT_EQ(PNG_IMAGE_SAMPLE_CHANNELS(img.format), 3u);
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr));
  // The red subject left of centre at the middle row, blue background in a corner.
  auto at = [&](int x, int yTop) { return rgb.data() + (static_cast<size_t>(yTop) * 936 + x) * 3; };
  EXPECT_EQ(at(468 - 100, 300)[0], 255);
  EXPECT_EQ(at(468 - 100, 300)[2], 0);
  EXPECT_EQ(at(5, 5)[2], 255);
  EXPECT_EQ(f.store().GetSketchbookFileSize(), 1);
}

// The cap: with 20 already, the oldest goes and 20 stay; with 19 none goes; a
// name in upper-case letters is never counted nor deleted.
TEST(Frame_PhotoStore, TheCapKeepsTwentyAfterTheWrite) {
  for (int before : {20, 19}) {
    CaptureFixture f;
    const auto names = WriteAlbum(before);
    WritePng("A.PNG");
    const std::string made = f.Shoot();
    f.h.Step(2);
    ASSERT_TRUE(f.got) << before;
    std::vector<std::string> expected(names.begin() + (before == 20 ? 1 : 0), names.end());
    expected.push_back(made);
    EXPECT_EQ(f.Listed(), expected) << before;
    EXPECT_TRUE(std::filesystem::exists(AlbumDir() / "A.PNG")) << before;
  }
}

// A folder standing where the file goes: no sprite, no photo lost, nothing recorded.
TEST(Frame_PhotoStore, AFailedWriteLosesNothingAndRecordsNothing) {
  CaptureFixture f;
  const auto names = WriteAlbum(20);
  Store::GameData::SetLastImageName(names.back());
  const std::string blocked = Store::CaptureCamera::FileNameAt(Time::UnixMillis());
  std::filesystem::create_directories(AlbumDir() / blocked / "inside");
  f.Shoot();
  f.h.Step(2);
  EXPECT_EQ(f.answers, 1);
  EXPECT_FALSE(f.got);
  EXPECT_EQ(f.Listed(), names);
  EXPECT_EQ(Store::GameData::GetLastImageName(), names.back());
  EXPECT_FALSE(Store::GameData::SaveNewImage);
}

// The capture's sprite outlives the capture camera's own component, and the
// records are made even when the component is gone by the time the write ends.
TEST(Frame_PhotoStore, RecordsSurviveTheCameraGoing) {
  CaptureFixture f;
  const std::string name = f.Shoot();
  engine::Destroy(f.cap->gameObject());
  f.h.Step(2);
  EXPECT_EQ(f.answers, 1);
  EXPECT_TRUE(f.got);
  EXPECT_EQ(Store::GameData::GetLastImageName(), name);
}

}  // namespace
}  // namespace Tavoli::Quilvara::Scripts::Common::Test
