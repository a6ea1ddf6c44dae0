/*
 * Checks PackFiles against a real folder tree that is built before each test and removed after it.
 * One test asks for single files by good and bad names, the other compares the whole index.
 */
#include "tools/server/pack_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using qvtools::PackFiles;

namespace {

class Server_Packs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("qv_packs_" + std::to_string(::getpid()));
    fs::create_directories(root / "english" / "textures");
    Write(root / "english" / "manifest.json", "{}");
    Write(root / "english" / "textures" / "a.png", "12345");
    Write(root / "secret.txt", "no");
    // The link's own name is harmless and its target exists, so it can be refused only by looking
    // at where it leads.
    fs::create_symlink(root / "secret.txt", root / "english" / "escape.txt");
  }
  void TearDown() override { fs::remove_all(root); }
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  fs::path root;
};

TEST_F(Server_Packs, ServesOnlyFilesInsideThePack) {
  PackFiles packs(root.string());
  EXPECT_TRUE(packs.FilePath("english", "textures/a.png"));
  // Most of these fail the text check; "escape.txt" and "textures" pass it and fail later, one for
  // its target and the other for being a folder.
  for (const char* path : {"../secret.txt", "textures/../../secret.txt", "escape.txt", "/etc/passwd",
                           "textures\\a.png", "textures//a.png", "./manifest.json", "textures", ""})
    EXPECT_FALSE(packs.FilePath("english", path)) << path;
  for (const char* name : {"..", "English", "eng/lish", "", "missing"})
    EXPECT_FALSE(packs.FilePath(name, "manifest.json")) << name;
}

TEST_F(Server_Packs, IndexListsFilesWithSizesAndSkipsEscapes) {
  auto index = PackFiles(root.string()).Index("english");
  ASSERT_TRUE(index);
  auto j = nlohmann::json::parse(*index);
  EXPECT_EQ(j["name"], "english");
  // The sizes are the byte counts written in SetUp: "{}" is 2 and "12345" is 5. escape.txt must
  // not appear.
  nlohmann::json files = nlohmann::json::parse(
      R"([{"path":"manifest.json","size":2},{"path":"textures/a.png","size":5}])");
  EXPECT_EQ(j["files"], files);
  EXPECT_FALSE(PackFiles(root.string()).Index("german"));
  EXPECT_FALSE(PackFiles("").Index("english"));
}

}  // namespace
