/*
 * Checks the generator from description to files. One sample description feeds the tests, which
 * use it whole or change part of it first. Generated data is read back through the engine's own
 * skeleton reader, so the tests cover what the engine accepts as well as the JSON produced. The
 * fault cases look for a message in the error list and then confirm that writing is refused.
 */
#include "skeleton_generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "engine/core/scene_builder.h"
#include "engine/skeleton/skeleton_json.h"

namespace skelgen {
namespace {

using Json = nlohmann::json;

// Covers both bone spellings, an extra attachment, an empty "show", both skin colour forms and
// both motion forms. Changing it shifts the indices and counts expected below.
const char* kDescription = R"({
  "name": "Spine/test/pet",
  "bones": ["root", "body root 0 1", {"name": "tail", "parent": "body", "x": -0.5, "rotation": 30}],
  "slots": [
    {"name": "body", "bone": "body", "size": [1, 0.5], "color": "#ffaa00"},
    {"name": "tail", "bone": "tail", "size": [0.4, 0.1], "at": [0.2, 0], "attachments": ["tail_free_0"], "show": ""}
  ],
  "skins": {"white": {"body": "#ffffff"}, "black": {"tail": {"color": "#333333"}}},
  "animations": {
    "idle": {"duration": 2, "motion": "sway", "events": [{"time": 1, "name": "blink", "int": 2}]},
    "wag": {"duration": 0.5, "motions": [{"kind": "sway", "bone": "tail", "amount": 20}]}
  }
})";

TEST(Skelgen_Generate, DescriptionBecomesSkeletonDataAndRecipes) {
  Output out = Generate(Json::parse(kDescription));
  ASSERT_TRUE(out.ok()) << out.errors.front();
  EXPECT_EQ(out.dataPath, "Spine/test/pet_SkeletonData");
  auto data = engine::skeleton::ReadSkeletonJson(out.skeleton.dump(), "generated");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->bones.size(), 3u);
  // Bones keep the order of the description, so index 2 is "tail", the one given as an object.
  EXPECT_EQ(data->bones[2].rotation, 30.0f);
  EXPECT_EQ(data->imagesPath, "Spine/test/pet_images");
  ASSERT_EQ(data->slots.size(), 2u);
  EXPECT_EQ(data->slots[0].attachmentName, "body");
  // The empty "show" must survive and not fall back to the slot's name "tail".
  EXPECT_EQ(data->slots[1].attachmentName, "");
  const auto* white = data->FindSkin("white");
  ASSERT_NE(white, nullptr);
  // The attachment keeps its name in the skin, and its path is relative to the images folder.
  EXPECT_EQ(white->Get(0, "body")->path, "white/body");
  EXPECT_NE(data->DefaultSkin()->Get(1, "tail_free_0"), nullptr);
  // The skin lists only the slot "tail", yet the slot's extra attachment must be recoloured too.
  EXPECT_NE(data->FindSkin("black")->Get(1, "tail_free_0"), nullptr);
  EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration, 2.0f);
  // Key 1 of a sway is the first swing at a quarter of the duration, so it holds the full amount,
  // 20. The reader keeps the angle in x.
  EXPECT_FLOAT_EQ(data->FindAnimation("wag")->bones[0].keys[1].x, 20.0f);
  ASSERT_EQ(data->FindAnimation("idle")->events.size(), 1u);
  EXPECT_EQ(data->FindAnimation("idle")->events[0].intValue, 2);
  ASSERT_NE(data->FindEvent("blink"), nullptr);
  // Default pictures, one per skin variant: 3 + 1 (white body) + 2 (black tails).
  EXPECT_EQ(out.recipes.size(), 6u);
  // The size [1, 0.5] at 100 pixels per unit gives 100 x 50.
  EXPECT_EQ(out.recipes.at("Spine/test/pet_images/body")["size"], Json::array({100, 50}));
  EXPECT_EQ(out.recipes.at("Spine/test/pet_images/black/tail_free_0")["fill"], "#333333");
}

// The scale motion grows a bone from one scale to another over the animation
// (the loading skeleton opens from nothing and closes to nothing).
TEST(Skelgen_Generate, ScaleMotionRunsFromItsStartToItsEndScale) {
  Json d = Json::parse(kDescription);
  // Assignment replaces the whole set, so "idle" and "wag" are gone. "open" gives neither "from"
  // nor "to" and so tests the defaults 0 and 1, while "close" sets both the other way round.
  d["animations"] = Json::parse(R"({"open": {"duration": 0.5, "motions": [{"kind": "scale", "bone": "body"}]},
                                    "close": {"duration": 0.5, "motions": [{"kind": "scale", "bone": "body", "from": 1, "to": 0}]}})");
  Output out = Generate(d);
  ASSERT_TRUE(out.ok()) << out.errors.front();
  auto data = engine::skeleton::ReadSkeletonJson(out.skeleton.dump(), "generated");
  ASSERT_NE(data, nullptr);
  for (const auto& [name, from, to] : {std::tuple{"open", 0.0f, 1.0f}, std::tuple{"close", 1.0f, 0.0f}}) {
    const auto& keys = data->FindAnimation(name)->bones.at(0).keys;
    ASSERT_EQ(keys.size(), 2u) << name;
    // The start is read from x and the end from y; the generator writes the same value to both
    // axes.
    EXPECT_FLOAT_EQ(keys[0].x, from) << name;
    EXPECT_FLOAT_EQ(keys[1].y, to) << name;
    EXPECT_FLOAT_EQ(keys[1].time, 0.5f) << name;
  }
}

// Each case patches the sample with one fault and names a part of the message it must cause.
TEST(Skelgen_Generate, FaultsAreReportedAndNothingIsWritten) {
  const struct { const char* patch; const char* error; } faults[] = {
      {R"({"bones": ["root", "arm hand 0 0"]})", "bone \"arm\" has an unknown parent \"hand\""},
      {R"({"slots": [{"name": "x", "bone": "leg"}]})", "slot \"x\" is on an unknown bone \"leg\""},
      {R"({"slots": [{"name": "../../evil", "bone": "root"}]})", "unsafe resource path"},
      {R"({"name": "/etc/pet"})", "unsafe resource path"},
      {R"({"animations": {"a": {"motion": "spin"}}})", "unknown motion \"spin\""},
      {R"({"slots": [{"name": "flat", "size": [1, 0]}]})", "needs a positive size"},
  };
  for (const auto& f : faults) {
    Json d = Json::parse(kDescription);
    // A merge patch replaces arrays whole but merges objects: a patched "slots" drops both sample
    // slots, while a patched "animations" adds to the existing ones.
    d.merge_patch(Json::parse(f.patch));
    Output out = Generate(d);
    ASSERT_FALSE(out.ok()) << f.patch;
    bool found = false;
    // Searches the full list because one patch can cause several errors. With only slot "x" left,
    // the skins also name the unknown slots "body" and "tail".
    for (const auto& e : out.errors) found |= e.find(f.error) != std::string::npos;
    EXPECT_TRUE(found) << f.error << " for " << f.patch;
    std::string error;
    EXPECT_FALSE(WriteOutput(out, ::testing::TempDir(), error));
  }
}

TEST(Skelgen_Generate, WritesTheDataAndRecipesUnderTheResourceFolder) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(::testing::TempDir()) / "skelgen_out";
  // Removes leftovers of an earlier run, so the files found below must come from this one.
  fs::remove_all(root);
  std::string error;
  ASSERT_TRUE(WriteOutput(Generate(Json::parse(kDescription)), root.string(), error)) << error;
  std::string text;
  ASSERT_TRUE(engine::ReadTextFile((root / "Spine/test/pet_SkeletonData.json").string(), text));
  // Reading the file back proves that the text on disk, not just the document in memory, is valid
  // skeleton data.
  EXPECT_NE(engine::skeleton::ReadSkeletonJson(text, "written"), nullptr);
  EXPECT_TRUE(fs::exists(root / "Spine/test/pet_images/white/body.sprite.json"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace skelgen
