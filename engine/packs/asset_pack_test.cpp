#include "engine/packs/asset_pack.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/packs/pack_test_support.h"

using namespace engine;
using namespace engine::testing;

namespace {

class Packs_AssetPack : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFakeLoaders(e);
    root = e.persistentDataPath() + "/fixture";
    WritePack(root, "english");
  }
  LogCapture log;
  Engine e;
  std::string root;
};

TEST_F(Packs_AssetPack, LooksUpEachKindByName) {
  auto pack = AssetPack::Open(root + "/english");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->name(), "english");
  EXPECT_EQ(pack->LoadText("tavoli_text")->text(), "<data><hello>english</hello></data>");
  EXPECT_EQ(pack->Load<FakeImage>(PackAssetKind::Texture, "icon")->bytes, "PNG-BYTES");
  EXPECT_EQ(pack->Load<FakeImage>(PackAssetKind::Texture, "icon")->name(), "icon");
  EXPECT_EQ(pack->Load<FakeClip>(PackAssetKind::Clip, "hello")->bytes, "WAV-BYTES");
  EXPECT_EQ(pack->LoadText("hello")->text(), "hello text");  // same name, other kind
  // Loaded once and kept.
  EXPECT_EQ(pack->LoadText("hello"), pack->LoadText("hello"));
  // Missing or of another kind: none, and no complaint.
  log.Clear();
  EXPECT_FALSE(pack->Load<FakeImage>(PackAssetKind::Texture, "hello"));
  EXPECT_FALSE(pack->LoadText("nothing"));
  EXPECT_FALSE(pack->Load<FakeClip>(PackAssetKind::Sprite, "icon"));
  EXPECT_TRUE(log.Records().empty());
  EXPECT_EQ(pack->Names(PackAssetKind::Text), (std::vector<std::string>{"hello", "tavoli_text"}));
}

TEST_F(Packs_AssetPack, NothingOutsideThePackIsReachable) {
  auto pack = AssetPack::Open(root + "/english");
  ASSERT_TRUE(pack);
  EXPECT_TRUE(log.Contains("PACKS: english: entry refused, its file lies outside the pack: \"../secret.txt\""));
  EXPECT_TRUE(log.Contains("\"link.txt\""));  // a symbolic link out of the folder
  EXPECT_TRUE(log.Contains("PACKS: english: listed file is missing: missing.txt"));
  for (const char* name : {"secret", "link", "ghost", "../secret.txt", "../secret", "/etc/passwd", "..\\secret"})
    EXPECT_FALSE(pack->LoadText(name)) << name;
  EXPECT_TRUE(log.Contains("PACKS: english: asset name refused: \"../secret.txt\""));
}

TEST_F(Packs_AssetPack, CloseDropsLookups) {
  auto pack = AssetPack::Open(root + "/english");
  auto kept = pack->LoadText("hello");
  pack->Close();
  EXPECT_FALSE(pack->IsOpen());
  EXPECT_FALSE(pack->LoadText("hello"));
  EXPECT_FALSE(pack->Contains(PackAssetKind::Text, "hello"));
  EXPECT_EQ(kept->text(), "hello text");
}

TEST_F(Packs_AssetPack, BadFoldersAndManifestsDoNotOpen) {
  WriteText(root + "/broken/manifest.json", "{not json");
  WriteText(root + "/noassets/manifest.json", "{\"name\": \"x\"}");
  WriteText(root + "/nomanifest/a.txt", "a");
  for (const char* folder : {"broken", "noassets", "nomanifest", "absent"})
    EXPECT_FALSE(AssetPack::Open(root + "/" + folder)) << folder;
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "PACKS: the manifest of"));
  EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "has no manifest.json"));
}

}  // namespace
