/*
 * Writes small packs to disk and checks what AssetPack lets a caller reach, then feeds malformed
 * or oversized JSON to the manifest reader and to PackIndex. The pack tests share a fixture whose
 * fake loaders keep a file's bytes, so a loaded asset can be compared with what was written. Much
 * of the evidence is the captured log, because a dropped entry otherwise shows only as a null
 * lookup. The index test needs no engine and calls the parser directly.
 */
#include "engine/packs/asset_pack.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/packs/pack_index.h"
#include "engine/packs/pack_test_support.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The log capture is declared before the engine, so it is built first and destroyed last and
// outlives whatever the engine logs while shutting down.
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
  // "icon" is listed as a texture only. The kind is part of the lookup key, so asking for a sprite
  // of that name misses instead of falling back.
  EXPECT_FALSE(pack->Load<FakeClip>(PackAssetKind::Sprite, "icon"));
  // Opening this pack logs its refused entries, so the log had to be cleared before the misses for
  // this check to mean anything.
  EXPECT_TRUE(log.Records().empty());
  EXPECT_EQ(pack->Names(PackAssetKind::Text), (std::vector<std::string>{"hello", "tavoli_text"}));
}

TEST_F(Packs_AssetPack, NothingOutsideThePackIsReachable) {
  auto pack = AssetPack::Open(root + "/english");
  ASSERT_TRUE(pack);
  EXPECT_TRUE(log.Contains("PACKS: english: entry refused, its file lies outside the pack: \"../secret.txt\""));
  EXPECT_TRUE(log.Contains("\"link.txt\""));  // a symbolic link out of the folder
  EXPECT_TRUE(log.Contains("PACKS: english: listed file is missing: missing.txt"));
  // The plain names cover entries dropped at opening; the path-shaped ones check that a caller
  // cannot reach a file by spelling its path as a name.
  for (const char* name : {"secret", "link", "ghost", "../secret.txt", "../secret", "/etc/passwd", "..\\secret"})
    EXPECT_FALSE(pack->LoadText(name)) << name;
  EXPECT_TRUE(log.Contains("PACKS: english: asset name refused: \"../secret.txt\""));
}

TEST_F(Packs_AssetPack, CloseDropsLookups) {
  auto pack = AssetPack::Open(root + "/english");
  // This pointer shares ownership of the asset, so it must survive the pack dropping its own
  // reference in Close().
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

TEST_F(Packs_AssetPack, BadManifestMembersAreSkippedOneByOne) {
  // The brackets balance, so depth is the only thing tested: a parser that recursed without a
  // limit could run out of stack here.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* what;
    std::string manifest;
    // A document that cannot be parsed refuses the whole pack, while a member of the wrong type
    // costs only that member or its entry.
    bool opens;
    const char* log;
  };
  const Case cases[] = {
      {"deep manifest", deep, false, "nesting deeper than 512 levels"},
      {"deep entry", R"({"assets":[)" + std::string(600, '[') + std::string(600, ']') + "]}", false, "nesting deeper"},
      {"name a number", R"({"name":7,"assets":[]})", true, "\"name\" must be a string, not 7; skipped"},
      {"entry a number", R"({"assets":[5,{"name":"hello","kind":"text","file":"hello.txt"}]})", true,
       "manifest entry 0 needs string name, kind and file: 5"},
      {"kind a list", R"({"assets":[{"name":"a","kind":[[["text"]]],"file":"hello.txt"}]})", true,
       "\"kind\" must be a string, not an array of 1 elements"},
      {"file a flag", R"({"assets":[{"name":"a","kind":"text","file":true}]})", true, "\"file\" must be a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    WriteText(root + "/bad/manifest.json", c.manifest);
    WriteText(root + "/bad/hello.txt", "hi");
    auto pack = AssetPack::Open(root + "/bad");
    EXPECT_EQ(pack != nullptr, c.opens);
    EXPECT_TRUE(log.Contains(c.log));
    if (pack) {
      // No case supplies a usable name, the number 7 included, so the pack falls back to its
      // folder's name.
      EXPECT_EQ(pack->name(), "bad");
    }
  }
  // The folder still holds the last case's manifest, whose single entry has true as its file. The
  // pack opens, but that entry was dropped, so no text is listed.
  EXPECT_EQ(AssetPack::Open(root + "/bad")->Names(PackAssetKind::Text), std::vector<std::string>{});
}

TEST(Packs_Index, SizesAreBoundedAndTheirSumCannotOverflow) {
  const std::string manifest = R"({"path":"manifest.json","size":10})";
  struct Case {
    const char* what;
    std::string index;
    int64_t maxFile;
    const char* error;  // empty: parses
  };
  // Two sizes of 9223372036854775807 plus 10 would wrap a signed 64-bit sum, so the bound has to
  // hold before the total is trusted. 18446744073709551614 is 2^64 - 2, which would turn into -2
  // if narrowed to int64_t; it must be refused just like the literal -2.
  const Case cases[] = {
      {"fine", R"({"files":[)" + manifest + "]}", PackIndex::kMaxPackBytes, ""},
      {"sum past int64", R"({"files":[)" + manifest + R"(,{"path":"a","size":9223372036854775807},)" +
                             R"({"path":"b","size":9223372036854775807}]})", PackIndex::kMaxPackBytes, "larger than allowed"},
      {"sum past the pack bound", R"({"files":[)" + manifest + R"(,{"path":"a","size":1099511627776}]})",
       PackIndex::kMaxPackBytes, "larger than allowed"},
      {"over the file bound", R"({"files":[)" + manifest + R"(,{"path":"a","size":1001}]})", 1000, "larger than allowed"},
      {"beyond int64", R"({"files":[{"path":"a","size":18446744073709551614},)" + manifest + "]}",
       PackIndex::kMaxPackBytes, "needs a path and a size"},
      {"negative", R"({"files":[{"path":"a","size":-2},)" + manifest + "]}", PackIndex::kMaxPackBytes,
       "needs a path and a size"},
      {"fraction", R"({"files":[{"path":"a","size":1.5},)" + manifest + "]}", PackIndex::kMaxPackBytes,
       "needs a path and a size"},
      {"deep", std::string(100000, '{'), PackIndex::kMaxPackBytes, "nesting deeper than 512 levels"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto index = PackIndex::Parse(c.index, &error, c.maxFile);
    // An empty expected error starts with the terminating zero, so *c.error == 0 marks the case
    // that has to parse.
    EXPECT_EQ(index.has_value(), *c.error == 0) << c.what << ": " << error;
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    if (index) {
      // Only the "fine" case gets here, and its one listed file is the 10-byte manifest.
      EXPECT_EQ(index->totalBytes, 10);
    }
  }
}

}  // namespace
