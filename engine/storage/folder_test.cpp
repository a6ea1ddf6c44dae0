/*
 * Runs Folder and the files helpers against real temporary folders. Results are checked by return
 * value and, where a refusal or an interrupted write must leave a file alone, by reading that file
 * without going through Folder. LogCapture collects the log lines, so a refusal must also be
 * reported.
 */
#include "engine/storage/folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/storage_test_support.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

TEST(Storage_Folder, CreateWriteReadListAndDelete) {
  TempFolder tmp;
  Folder folder(tmp.path(), true);
  EXPECT_TRUE(folder.CreateFolder("album"));
  EXPECT_TRUE(folder.Write("album/b.png", "B"));
  // The explicit length 3 keeps the zero byte and the last letter; from the bare literal the
  // string would end after the first "A".
  EXPECT_TRUE(folder.Write("album/a.png", std::string("A\0A", 3)));
  EXPECT_TRUE(folder.Write("cache/deep/server.json", "{}"));  // parents are created
  EXPECT_EQ(folder.List("album"), (std::vector<std::string>{"a.png", "b.png"}));
  // Only direct children are listed, so "cache" appears without "deep" or the file in it.
  EXPECT_EQ(folder.List(), (std::vector<std::string>{"album", "cache"}));
  EXPECT_EQ(folder.Read("album/a.png"), std::string("A\0A", 3));

  EXPECT_TRUE(folder.Write("album/b.png", "B2"));  // replaced whole
  EXPECT_EQ(folder.Read("album/b.png"), "B2");
  EXPECT_EQ(folder.List("album").size(), 2u);  // no temporary file left behind

  EXPECT_TRUE(folder.Delete("album/a.png"));
  EXPECT_FALSE(folder.Exists("album/a.png"));
  EXPECT_TRUE(folder.Delete("cache"));
  EXPECT_FALSE(folder.Exists("cache/deep"));
  EXPECT_TRUE(folder.Delete("never-was"));
  // The root outlives the deletes of what was in it.
  EXPECT_TRUE(folder.Exists(""));
}

TEST(Storage_Folder, MissingFilesAndRefusalsAreLoggedNotThrown) {
  TempFolder tmp;
  // This file really exists one level above the folder's root, so the calls with "../outside.txt"
  // fail because of the path check and not because nothing is there.
  WriteFile(tmp / "outside.txt", "keep");
  fs::create_directories(tmp / "app");
  Folder folder(tmp / "app", true);
  LogCapture log;
  EXPECT_EQ(folder.Read("missing.txt"), std::nullopt);
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "STORAGE: reading"));
  EXPECT_TRUE(folder.List("missing").empty());
  EXPECT_FALSE(folder.Write("../outside.txt", "overwritten"));
  EXPECT_FALSE(folder.Delete("../outside.txt"));
  EXPECT_EQ(folder.Read("../outside.txt"), std::nullopt);
  EXPECT_EQ(ReadFile(tmp / "outside.txt"), "keep");
  EXPECT_FALSE(folder.Delete(""));  // never the folder itself
  EXPECT_FALSE(folder.Delete("."));
  EXPECT_TRUE(fs::is_directory(tmp / "app"));
  EXPECT_TRUE(log.Contains("the folder " + (tmp / "app") + " itself"));
}

TEST(Storage_Folder, StreamingAssetsAreReadOnly) {
  TempFolder tmp;
  WriteFile(tmp / "assets/StreamingAssets/english", "pack");
  EngineConfig config;
  config.assetsDir = tmp / "assets";
  config.persistentDir = tmp / "data";
  // Folder's static makers ask Engine::Current(), so the engine has to exist before they are
  // called.
  Engine engine(config);
  Folder assets = Folder::StreamingAssets();
  EXPECT_EQ(assets.Read("english"), "pack");
  LogCapture log;
  EXPECT_FALSE(assets.Write("english", "changed"));
  EXPECT_FALSE(assets.Delete("english"));
  EXPECT_FALSE(assets.CreateFolder("new"));
  EXPECT_EQ(assets.Read("english"), "pack");
  // One line each for the refused Write, Delete and CreateFolder; the Read between them and this
  // check adds none.
  EXPECT_EQ(log.Count("read-only folder"), 3);

  Folder data = Folder::Persistent();
  EXPECT_TRUE(data.Write("server_data_init.json", "{}"));
  EXPECT_EQ(ReadFile(tmp / "data/server_data_init.json"), "{}");
}

TEST(Storage_Files, WriteInterruptedBeforeTheRenameLeavesTheOldFile) {
  TempFolder tmp;
  const std::string path = tmp / "store.json";
  // An ASSERT, because the checks below mean nothing without the old file.
  ASSERT_TRUE(files::WriteAtomic(path, "old"));
  LogCapture log;
  files::testing::InterruptBeforeRename(true);
  EXPECT_FALSE(files::WriteAtomic(path, "new"));
  // The switch is global to the process, so it goes off right after the one call; left on, it
  // would make later writes fail too.
  files::testing::InterruptBeforeRename(false);
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(files::List(tmp.path()).size(), 2u);  // the new file stays beside it, as after a crash
  // The next write takes a new temporary name, so the file left behind does not block it.
  EXPECT_TRUE(files::WriteAtomic(path, "new"));
  EXPECT_EQ(ReadFile(path), "new");
}

}  // namespace
}  // namespace engine
