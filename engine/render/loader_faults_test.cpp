// Damaged asset files: each loader refuses the file or skips the faulty member with
// one log line naming the file, and never throws or crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/image_codec.h"
#include "engine/render/material.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/test_support/render_test_util.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Gives each test a folder on disk to write damaged files into, because the loaders are exercised
// through real paths.
class Render_LoaderFaults : public testing::RenderFixture {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folder.
  Render_LoaderFaults() : dir_(fs::temp_directory_path() / ("qv_loader_faults_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~Render_LoaderFaults() override { fs::remove_all(dir_); }

  // Writes the text, then loads it as T. The stream is a temporary, so it is flushed and closed at
  // the end of its statement, before the loader opens the file. The result is null when the loader
  // refuses the file or yields another type.
  template <class T> std::shared_ptr<T> LoadText(const std::string& file, const std::string& text) {
    std::string path = (dir_ / file).string();
    std::ofstream(path, std::ios::binary) << text;
    return std::dynamic_pointer_cast<T>(engine_->resources().LoadFromFile(typeid(T), path, file));
  }
  fs::path dir_;
};

// Deep(3) is "[[[]]]": the brackets balance, so depth is the only thing a parser can object to.
std::string Deep(int n) { return std::string(static_cast<size_t>(n), '[') + std::string(static_cast<size_t>(n), ']'); }

TEST_F(Render_LoaderFaults, MaterialsAndAtlasesRefuseBadFilesAndSkipBadMembers) {
  // `loads` separates a refused file (null asset) from one that loads without its faulty member;
  // `log` is a piece of text the log must contain.
  struct Case {
    const char* file;
    std::string text;
    bool loads;
    const char* log;
  };
  // Broken syntax or a top level that is not an object refuses the file, while a fault inside a
  // member costs only that member. 1e300 is a valid JSON number but lies far above the largest
  // float, about 3.4e38.
  const Case cases[] = {
      {"deep.mat.json", Deep(100000), false, "is not valid JSON (nesting deeper than 512 levels)"},
      {"cut.mat.json", R"({"shader":"Sprites/Default","floats":{)", false, "is not valid JSON"},
      {"list.mat.json", "[1,2]", false, "is not a JSON object but an array of 2 elements"},
      {"shader.mat.json", R"({"shader":5})", true, "\"shader\" must be a string, not 5; skipped"},
      {"tags.mat.json", R"({"tags":["x"]})", true, "\"tags\" must be an object, not an array of 1 elements"},
      {"float.mat.json", R"({"floats":{"_Big":1e300,"_Ok":0.5}})", true, "\"floats._Big\" must be a number within float range"},
      {"word.mat.json", R"({"floats":{"_Word":"x"}})", true, "\"floats._Word\" must be a number within float range, not \"x\""},
      {"color.mat.json", R"({"colors":{"_Color":true}})", true, "\"colors._Color\" must be [r, g, b, a]"},
      {"tex.mat.json", R"({"textures":{"_MainTex":{"a":[[[1]]]}}})", true, "\"textures._MainTex\" must be a resource path, not an object of 1 members"},
      {"list.atlas.json", "[]", false, "atlas " },
      {"number.atlas.json", "7", false, "is not a JSON object but 7"},
      {"sprites.atlas.json", R"({"sprites":[1,"Sprites/nowhere_at_all"],"folder":false})", true, "\"sprites[0]\" must be a resource path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new capture for each case, so a line logged by an earlier case cannot satisfy a later one.
    LogCapture log;
    std::string name = c.file;
    // The file's suffix picks the loader under test. Both branches are cast to Asset because the
    // conditional operator needs one common type.
    std::shared_ptr<Asset> asset = name.ends_with(".atlas.json")
                                       ? std::static_pointer_cast<Asset>(LoadText<SpriteAtlas>(c.file, c.text))
                                       : std::static_pointer_cast<Asset>(LoadText<Material>(c.file, c.text));
    EXPECT_EQ(asset != nullptr, c.loads);
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_TRUE(log.Contains(c.file));  // every line names the file
  }
  // The table checks only that such a file loads; this checks the values, to show that a good
  // member survives next to a bad one.
  auto ok = LoadText<Material>("float2.mat.json", R"({"floats":{"_Big":1e300,"_Ok":0.5}})");
  ASSERT_TRUE(ok);
  EXPECT_FLOAT_EQ(ok->GetFloat("_Ok"), 0.5f);
  EXPECT_FLOAT_EQ(ok->GetFloat("_Big"), 0.0f);  // never set
}

TEST_F(Render_LoaderFaults, RecipeNumbersBeyondTheirRangeAreClampedOrDefaulted) {
  LogCapture log;
  auto s = LoadText<Sprite>("huge.sprite.json", R"({"size":[1e300,-1e300],"radius":1e300,"pivot":[1e300,"x"],
                                                    "pixelsPerUnit":-1e39,"border":[1e39]})");
  ASSERT_TRUE(s);
  // The width of 1e300 is clamped to 4096 and the height of -1e300 to 1. The pivot falls back to
  // 0.5 on both axes, which in pixels is 0.5 * 4096 = 2048 and 0.5 * 1 = 0.5.
  EXPECT_EQ(s->rect().width, 4096);
  EXPECT_EQ(s->rect().height, 1);
  EXPECT_EQ(s->pivot(), (Vector2{2048, 0.5f}));  // the default centre, in pixels
  // -1e39 does not fit in a float, so the default of 100 is used and logged.
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100.0f);
  EXPECT_TRUE(log.Contains("out of range in"));
  EXPECT_TRUE(log.Contains("\"pixelsPerUnit\" must be a number"));
}

TEST(Render_ImageDecode, JpegAndPngDecodeAndDamagedFilesAreRefused) {
  for (const char* file : {"gradient.jpg", "gradient_progressive.jpg"}) {
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(DecodeImageFile(std::string(QV_TEST_DATA_DIR) + "/testdata/" + file, img, error)) << error;
    EXPECT_EQ(img.width, 16);
    EXPECT_EQ(img.height, 8);
    // The file has three channels, yet the output below has four bytes a pixel, with alpha filled
    // in as 255.
    EXPECT_EQ(img.channelsInFile, 3);
    ASSERT_EQ(img.rgba.size(), 16u * 8u * 4u);
    EXPECT_GT(img.rgba[0], 200);  // red at the top, blue at the bottom
    // Index (7 * 16) * 4 + 2 = 450 is the blue byte of the first pixel in the last row, which also
    // proves that rows come top first.
    EXPECT_GT(img.rgba[(7 * 16) * 4 + 2], 200);
    EXPECT_EQ(img.rgba[3], 255);
  }
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/testdata/gradient.jpg", std::ios::binary);
  std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Image one(3, 2, 0xFF0000FFu);
  std::vector<uint8_t> pngBytes = EncodePng(one, PngChannels::RGBA);
  std::string png(pngBytes.begin(), pngBytes.end());
  std::string badCrc = png;
  // The 8-byte signature and the chunk's length and type take 16 bytes and the width 4 more, so
  // byte 20 is the high byte of the height. Flipping its low bit turns 2 into 16777218 while the
  // stored checksum stays as it was.
  badCrc[20] ^= 1;
  // A table segment is the marker FF C4, two length bytes and one table id byte, so the 16 code
  // counts of its first table sit at i + 5 to i + 20.
  std::string huffman = jpeg;
  for (size_t i = 0; i + 1 < huffman.size(); ++i)  // every Huffman table's counts ruined
    if (static_cast<uint8_t>(huffman[i]) == 0xFF && static_cast<uint8_t>(huffman[i + 1]) == 0xC4)
      for (size_t k = i + 5; k < i + 21 && k < huffman.size(); ++k) huffman[k] = static_cast<char>(0xFF);
  // The garbage case begins with the JPEG signature, so it must fail inside the JPEG decoder,
  // whereas "GIF89a" matches neither format. Cutting 20 bytes off the PNG removes the 12-byte end
  // chunk and 8 bytes of the chunk before it.
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"JPEG cut after its header", jpeg.substr(0, 180), ""},
      {"JPEG with ruined Huffman tables", huffman, "cannot decode JPEG"},
      {"JPEG marker and garbage", std::string("\xFF\xD8\xFF") + std::string(200, 'x'), "cannot decode JPEG"},
      {"PNG cut short", png.substr(0, png.size() - 20), "cannot decode PNG"},
      {"PNG header checksum wrong", badCrc, "cannot decode PNG"},
      {"neither", "GIF89a", "not a PNG or JPEG image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedImage img;
    std::string error;
    bool ok = DecodeImage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), img, error);
    if (ok) {  // a cut JPEG may decode with its missing rows grey: whole and in bounds
      EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace engine
