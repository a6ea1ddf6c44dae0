// Loading textures, sprites, atlases and materials by resource path.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/placeholder_recipe.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/test_support/render_test_util.h"

namespace engine {
namespace {

// Adds nothing to the fixture; it gives these tests their own suite name. The engine they use,
// engine_, comes from RenderFixture.
class Render_Assets : public testing::RenderFixture {};

TEST_F(Render_Assets, RecipeDrawsItsShapeAndARealImageBesideItWins) {
  auto recipe = Resources::Load<Sprite>("Sprites/recipe_only");
  ASSERT_TRUE(recipe);
  EXPECT_EQ(recipe->name(), "recipe_only");
  // The recipe's own size and scale have to arrive: 40 pixels at 50 per unit make a sprite 0.8
  // units wide, where an image without a meta file would use 100 per unit.
  EXPECT_EQ(recipe->rect().width, 40);
  EXPECT_FLOAT_EQ(recipe->pixelsPerUnit(), 50);
  const Texture2D& t = *recipe->texture();
  EXPECT_EQ(t.GetPixel(20, 20), (Color{1, 0, 0, 1}));  // inside the circle
  EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f);                 // a corner is outside it
  auto both = Resources::Load<Sprite>("Sprites/both");
  ASSERT_TRUE(both);
  EXPECT_EQ(both->texture()->width(), 6);  // the PNG, not the 10 x 10 recipe
  EXPECT_EQ(both->texture()->GetPixel(0, 0), (Color{0, 0, 1, 1}));
  EXPECT_EQ(both->pivot(), (Vector2{0, 0}));  // from the meta file
  EXPECT_FLOAT_EQ(both->pixelsPerUnit(), 2);
  EXPECT_EQ(both->border(), (Vector4{1, 1, 1, 1}));
  auto tex = Resources::Load<Texture2D>("Sprites/both");
  ASSERT_TRUE(tex);
  // The PNG holds three channels, and the texture has to keep that although decoding always yields
  // four.
  EXPECT_EQ(tex->format(), TextureFormat::RGB24);
}

TEST_F(Render_Assets, MissingSpriteIsAMagentaPlaceholderWarnedOnce) {
  LogCapture log;
  auto a = Resources::Load<Sprite>("Sprites/nowhere");
  auto b = Resources::Load<Sprite>("Sprites/nowhere");
  ASSERT_TRUE(a);
  // The placeholder is kept like any loaded asset, so the second load gives the same object.
  EXPECT_EQ(a, b);
  // Pixel (0, 0) lies in the checker's first square, which is magenta.
  EXPECT_EQ(a->texture()->GetPixel(0, 0), (Color{1, 0, 1, 1}));
  EXPECT_EQ(log.Count("RENDER: missing sprite \"Sprites/nowhere\""), 1);
  // Textures have a fallback of their own, separate from the sprite one.
  auto t = Resources::Load<Texture2D>("Sprites/nowhere_tex");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetPixel(0, 0), (Color{1, 0, 1, 1}));
}

TEST_F(Render_Assets, BadRecipeFieldsTakeDefaultsWithWarnings) {
  LogCapture log;
  auto s = Resources::Load<Sprite>("Sprites/bad");
  ASSERT_TRUE(s);
  // Sizes outside the range end up at its limits, 1 and 4096, and the sprite still loads.
  EXPECT_EQ(s->rect().width, 1);
  EXPECT_EQ(s->rect().height, 4096);
  EXPECT_TRUE(log.Contains("unknown shape \"blob\""));
  EXPECT_TRUE(log.Contains("bad colour \"fill\""));
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(Render_Assets, EveryRecipeShapeCoversItsCentreAndLeavesCornersClear) {
  for (const char* shape : {"rectangle", "rounded", "circle", "ellipse", "star", "heart"}) {
    // The braces build a JSON object as a recipe file would hold it. Size is 60 x 40 so that a
    // shape mixing up width and height shows.
    SpriteRecipe r = ParseSpriteRecipe({{"shape", shape}, {"size", {60, 40}}, {"fill", "#336699"}, {"radius", 10}}, "test");
    auto t = DrawSpriteRecipe(r);
    // Column 30 is the middle of 60, and row 18 is just off the middle of 40.
    EXPECT_NEAR(t->GetPixel(30, 18).a, 1.0f, 1e-3f) << shape;
    bool square = std::string(shape) == "rectangle";
    // The corner pixel in the last row. With radius 10 the rounding circle is centred at (10, 30),
    // about 13.4 from this pixel's centre at (0.5, 39.5), so even the rounded rectangle leaves it
    // clear.
    EXPECT_NEAR(t->GetPixel(0, 39).a, square ? 1.0f : 0.0f, 1e-3f) << shape;
  }
}

TEST_F(Render_Assets, AtlasHandsOutClonesNamedAfterTheSprite) {
  LogCapture log;
  auto atlas = Resources::Load<SpriteAtlas>("Atlas/shapes");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteCount(), 3);
  auto star = atlas->GetSprite("star");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->name(), "star(Clone)");
  EXPECT_NE(star, atlas->GetSprite("star"));  // a fresh copy each time
  // The copies are separate sprites but share one texture, so handing out many costs no extra
  // pixels.
  EXPECT_EQ(star->texture(), atlas->GetSprite("star")->texture());
  EXPECT_TRUE(atlas->GetSprite("recipe_only"));
  EXPECT_FALSE(atlas->GetSprite("moon"));
  // Asked a second time on purpose: the warning below must still be counted once.
  EXPECT_FALSE(atlas->GetSprite("moon"));
  EXPECT_EQ(log.Count("RENDER: atlas \"shapes\" has no sprite \"moon\""), 1);
}

TEST_F(Render_Assets, MaterialFileGivesShaderTagsAndProperties) {
  auto m = Resources::Load<Material>("Materials/masked");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shaderName(), "Sprites/Alpha-Mask");
  EXPECT_EQ(m->GetTag("ToMasked", false, "false"), "TRUE");
  // A tag the file does not set gives the caller's fallback.
  EXPECT_EQ(m->GetTag("Other", false, "none"), "none");
  EXPECT_FLOAT_EQ(m->GetFloat("_Enabled"), 1);
  // Colours are stored as floats, so an alpha byte of 128 reads back as 128 / 255, about 0.502.
  EXPECT_NEAR(m->color().a, 128 / 255.f, 1e-4f);
  EXPECT_EQ(m->GetVector("_AlphaTex_ST"), (Vector4{2, 1, 0.5f, 0}));
  ASSERT_TRUE(m->GetTexture("_AlphaTex"));
  // A width of 40 shows the real texture was found; the missing-texture placeholder is 64 wide.
  EXPECT_EQ(m->GetTexture("_AlphaTex")->width(), 40);
  Material copy(*m);
  copy.SetFloat("_Enabled", 0);
  EXPECT_FLOAT_EQ(m->GetFloat("_Enabled"), 1);  // a copy changes alone
  EXPECT_TRUE(copy.HasProperty("_AlphaTex_ST"));
  EXPECT_FALSE(copy.HasProperty("_Nothing"));
}

TEST_F(Render_Assets, SceneDataFillsRendererFields) {
  // ReadFields needs a context to resolve paths to scene objects. None of the fields set here
  // names one, so null will do.
  struct NoPaths : FieldLoader {
    GameObject* ResolvePath(const std::string&) override { return nullptr; }
  } ctx;
  GameObject* go = GameObject::Create("x");
  auto* sr = go->AddComponent<SpriteRenderer>();
  TypeRegistry& types = engine_->types();
  // Fills the component from JSON by its registered type, the sprite and material given as
  // resource paths.
  types.ReadFields(*sr, *types.Find("SpriteRenderer"),
                   Json::parse(R"({"sprite": "Sprites/recipe_only", "sortingOrder": 3, "sortingLayerName": "Front",
                                  "color": "#ff000080", "drawMode": "Sliced", "size": [2, 1],
                                  "maskInteraction": "VisibleInsideMask", "material": "Materials/masked"})"),
                   ctx);
  ASSERT_TRUE(sr->sprite());
  EXPECT_EQ(sr->sprite()->name(), "recipe_only");
  EXPECT_EQ(sr->sortingOrder(), 3);
  EXPECT_EQ(sr->sortingLayerName(), "Front");
  EXPECT_EQ(sr->drawMode(), SpriteDrawMode::Sliced);
  EXPECT_EQ(sr->size(), (Vector2{2, 1}));
  EXPECT_EQ(sr->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
  ASSERT_TRUE(sr->sharedMaterial());
  // The tag proves the path led to the loaded material file, not just to some material.
  EXPECT_EQ(sr->sharedMaterial()->GetTag("ToMasked", false), "TRUE");
  auto* line = go->AddComponent<LineRenderer>();
  // The same reading for a second type, with a number, a count and a flag and no assets to load.
  types.ReadFields(*line, *types.Find("LineRenderer"), Json::parse(R"({"startWidth": 0.25, "positionCount": 30, "loop": true})"), ctx);
  EXPECT_FLOAT_EQ(line->startWidth(), 0.25f);
  EXPECT_EQ(line->positionCount(), 30);
  EXPECT_TRUE(line->loop());
}

}  // namespace
}  // namespace engine
