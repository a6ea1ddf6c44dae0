// The mask pass without drawing: which sprites are fed, what they are fed, when a
// pass runs, and the quad helpers.
#include "game/frame/masking/masking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/frame_test_support.h"
#include "game/frame/masking/constants.h"

using namespace engine;

namespace Alpha_Mask::Scripts {
namespace {

using Tavoli::Quilvara::Scripts::Common::Test::FrameHarnessConfig;
using Tavoli::Quilvara::Scripts::Common::Test::MakeSprite;

// A material tagged "ToMasked" = `tag` (untagged when null).
std::shared_ptr<Material> SpriteMaterial(const char* tag) {
  // Each call builds its own material, so a test can take one sprite's material away without
  // touching the others.
  auto m = std::make_shared<Material>();
  if (tag) m->SetOverrideTag("ToMasked", tag);
  return m;
}

// With a null parent no SetParent call is made at all, and a null tag passes through to leave the
// material untagged. The default tag makes a sprite that the pass feeds, so a test names a tag
// only when the tag is what it checks.
SpriteRenderer* AddSprite(const std::string& name, Transform* parent, const char* tag = "true") {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  auto* s = go->AddComponent<SpriteRenderer>();
  s->SetSprite(MakeSprite(name));
  s->SetSharedMaterial(SpriteMaterial(tag));
  return s;
}

// The matrix is the mark of a feed because these tests never write it themselves. _AlphaTex would
// not do: a sprite can hold its own, and the pass leaves that in place when the mask has no
// texture.
bool Fed(const Renderer* r) { return r->propertyBlock().HasMatrix("_WorldToMask"); }

// Puts the mask under a common parent, where the pass looks for sprites. No frame is stepped in
// the constructor, so a test can still add sprites and set the mask's fields before the first full
// pass sees them.
class Masking_Pass : public ::testing::Test {
 protected:
  Masking_Pass() : h(FrameHarnessConfig()) {
    parent = GameObject::Create("Masked")->transform();
    GameObject* go = GameObject::Create("Mask");
    go->transform()->SetParent(parent, false);
    mask = go->AddComponent<Masking>();
    mask->mainTex = std::make_shared<Texture2D>(8, 8);
  }
  Harness h;
  Transform* parent = nullptr;
  Masking* mask = nullptr;
};

// The fixture gives the mask a parent, so the test takes it away again and leaves mask and sprite
// as two roots. The tagged sprite would otherwise be eligible, and the missing property block
// shows that nothing was written to it.
TEST_F(Masking_Pass, AMaskWithoutAParentFeedsNothing) {
  SpriteRenderer* sprite = AddSprite("Sprite", nullptr);
  mask->transform()->SetParent(nullptr);
  sprite->transform()->SetParent(nullptr);
  h.Step(2);
  EXPECT_FALSE(Fed(sprite));
  EXPECT_FALSE(sprite->HasPropertyBlock());
}

// The tag comparison ignores case but does not trim: "TRUE" passes, while "true " with its
// trailing space fails. A missing tag counts as not true.
TEST_F(Masking_Pass, OnlyMaterialsTaggedTrueInAnyCaseAreFed) {
  struct Case {
    const char* tag;
    bool fed;
  };
  const Case cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"false", false},
                        {"yes", false}, {"true ", false}, {nullptr, false}};
  std::vector<SpriteRenderer*> sprites;
  // Sprites are added in the order of the cases, so index i below pairs each sprite with its row.
  for (const Case& c : cases) sprites.push_back(AddSprite(c.tag ? c.tag : "untagged", parent, c.tag));
  SpriteRenderer* noMaterial = AddSprite("no material", parent);
  // A renderer without a material has no tag to read, so the pass has to step over it and still
  // reach the others.
  noMaterial->SetSharedMaterial(nullptr);
  h.Step();
  for (size_t i = 0; i < sprites.size(); ++i)
    EXPECT_EQ(Fed(sprites[i]), cases[i].fed) << (cases[i].tag ? cases[i].tag : "(no tag)");
  EXPECT_FALSE(noMaterial->HasPropertyBlock());
}

// The parent's and the mask's own renderers carry the right tag too, so it is their place in the
// tree that keeps them out. Inactive and disabled sprites are included, so they already hold the
// mask's values when they are switched on.
TEST_F(Masking_Pass, ChildrenAreFedButNotTheParentOrTheMaskItself) {
  auto* onParent = parent->gameObject()->AddComponent<SpriteRenderer>();
  onParent->SetSharedMaterial(SpriteMaterial("true"));
  auto* onMask = mask->gameObject()->AddComponent<SpriteRenderer>();
  onMask->SetSharedMaterial(SpriteMaterial("true"));
  SpriteRenderer* child = AddSprite("Child", parent);
  SpriteRenderer* inactive = AddSprite("Inactive", parent);
  inactive->gameObject()->SetActive(false);
  SpriteRenderer* disabled = AddSprite("Disabled", parent);
  disabled->SetEnabled(false);
  SpriteRenderer* grandchild = AddSprite("Grandchild", child->transform());
  h.Step();
  EXPECT_FALSE(Fed(onParent));
  EXPECT_FALSE(Fed(onMask));
  EXPECT_TRUE(Fed(child));
  EXPECT_TRUE(Fed(inactive));
  EXPECT_TRUE(Fed(disabled));
  EXPECT_TRUE(Fed(grandchild));
}

// The pass adds to the sprite's existing block instead of replacing it, which is why _FillColor
// survives. _IsThisText belongs to the mask, so the sprite's 1 is overwritten with 0.
TEST_F(Masking_Pass, FeedsTheMaskValuesAndKeepsTheSpritesOwn) {
  SpriteRenderer* sprite = AddSprite("Sprite", parent);
  MaterialPropertyBlock own;
  own.SetColor("_FillColor", Color(0, 1, 0, 1));
  own.SetFloat("_IsThisText", 1);
  sprite->SetPropertyBlock(own);
  mask->mainTexTiling = {2, 3};
  mask->mainTexOffset = {0.25f, 0.5f};
  h.Step();
  const MaterialPropertyBlock& b = sprite->propertyBlock();
  EXPECT_EQ(b.GetTexture("_AlphaTex"), mask->mainTex);
  EXPECT_EQ(b.GetFloat("_Enabled"), 1.0f);
  EXPECT_EQ(b.GetFloat("_IsThisText"), 0.0f);
  // Tiling fills x and y, offset fills z and w: {2, 3} and {0.25, 0.5} become {2, 3, 0.25, 0.5}.
  EXPECT_EQ(b.GetVector("_AlphaTex_ST"), (Vector4{2, 3, 0.25f, 0.5f}));
  EXPECT_EQ(b.GetColor("_FillColor"), Color(0, 1, 0, 1));
  EXPECT_TRUE(b.HasMatrix("_WorldToMask"));
}

// A null mask texture skips only the texture entry. The matrix is still written, so the sprite
// counts as fed while its own _AlphaTex stays.
TEST_F(Masking_Pass, WithoutATextureTheSpriteKeepsItsOwnAlphaTexture) {
  SpriteRenderer* sprite = AddSprite("Sprite", parent);
  auto own = std::make_shared<Texture2D>(4, 4);
  MaterialPropertyBlock b;
  b.SetTexture("_AlphaTex", own);
  sprite->SetPropertyBlock(b);
  mask->mainTex = nullptr;
  h.Step();
  EXPECT_EQ(sprite->propertyBlock().GetTexture("_AlphaTex"), own);
  EXPECT_TRUE(Fed(sprite));
}

// Mask space is the mask's local space divided by its size (its UI rectangle, else 1).
TEST_F(Masking_Pass, WorldPointsMapIntoMaskSpace) {
  // Position, rotation and scale place the mask under an unmoved parent; `world` is the point sent
  // through the matrix and `expected` its place in mask space.
  struct Case {
    const char* what;
    bool uiRect;
    Vector3 position;
    float rotationZ;
    Vector3 scale;
    Vector3 world;
    Vector3 expected;
  };
  // In the 200 by 100 rectangle at (3, 2), the point (103, 2) lies 100 to the right, and 100 / 200
  // = 0.5. For the plain mask at (1, 0), the point (1, 1) is (0, 1) away; undoing the 90 degree
  // turn gives (1, 0), and dividing by the x scale 2 gives 0.5. The last row gives (-2, 0), then
  // (0, 2), then 2 / 4 = 0.5 on y.
  const Case cases[] = {
      {"UI rectangle, centre", true, {3, 2, 0}, 0, {1, 1, 1}, {3, 2, 0}, {0, 0, 0}},
      {"UI rectangle, 100 right", true, {3, 2, 0}, 0, {1, 1, 1}, {103, 2, 0}, {0.5f, 0, 0}},
      {"UI rectangle, 50 up", true, {3, 2, 0}, 0, {1, 1, 1}, {3, 52, 0}, {0, 0.5f, 0}},
      {"plain, scaled and turned", false, {1, 0, 0}, 90, {2, 4, 1}, {1, 1, 0}, {0.5f, 0, 0}},
      {"plain, scaled and turned, left", false, {1, 0, 0}, 90, {2, 4, 1}, {-1, 0, 0}, {0, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness fresh(FrameHarnessConfig());
    Transform* p = GameObject::Create("Masked")->transform();
    GameObject* go = GameObject::Create("Mask");
    // The transform is swapped before it is parented or placed, since the later calls must reach
    // the new one and not the one it replaces.
    if (c.uiRect) {
      go->ReplaceTransform(std::make_unique<ui::RectTransform>());
      static_cast<ui::RectTransform*>(go->transform())->SetSizeDelta({200, 100});
    }
    go->transform()->SetParent(p, false);
    go->transform()->SetLocalPosition(c.position);
    go->transform()->SetLocalEulerAngles({0, 0, c.rotationZ});
    go->transform()->SetLocalScale(c.scale);
    // This mask gets no texture, which does not matter here because the matrix is written without
    // one.
    go->AddComponent<Masking>();
    SpriteRenderer* sprite = AddSprite("Sprite", p);
    fresh.Step();
    const Vector3 got = sprite->propertyBlock().GetMatrix("_WorldToMask").MultiplyPoint(c.world);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5);
    EXPECT_NEAR(got.z, c.expected.z, 1e-5);
  }
}

// Uses up the first full pass and then clears the sprite's block. From there on, a fed sprite
// proves that another pass has run after the constructor.
class Masking_Refresh : public Masking_Pass {
 protected:
  Masking_Refresh() {
    sprite = AddSprite("Sprite", parent);
    h.Step();
    EXPECT_TRUE(Fed(sprite));
    sprite->ClearPropertyBlock();
  }
  SpriteRenderer* sprite = nullptr;
};

// Three idle frames leave the cleared block absent. The move of 0.5 then feeds the sprite with no
// refresh scheduled, so movement alone is enough.
TEST_F(Masking_Refresh, AnUnmovedMaskDoesNotFeedAgain) {
  h.Step(3);
  EXPECT_FALSE(sprite->HasPropertyBlock());
  mask->transform()->SetLocalPosition({0.5f, 0, 0});
  h.Step();
  EXPECT_TRUE(Fed(sprite));
}

// The mask's own local values stay as they were; only its place in the world changes through the
// parent. Clearing the block between the two steps keeps the scaling's feed from passing for the
// turning's.
TEST_F(Masking_Refresh, ScalingOrTurningTheParentFeedsAgain) {
  parent->SetLocalScale({2, 2, 1});
  h.Step();
  EXPECT_TRUE(Fed(sprite));
  sprite->ClearPropertyBlock();
  parent->SetLocalEulerAngles({0, 0, 30});
  h.Step();
  EXPECT_TRUE(Fed(sprite));
}

TEST_F(Masking_Refresh, PropertyChangesScheduleAFullPass) {
  struct Case {
    const char* what;
    std::function<void(Masking&)> change;
    bool feeds;
  };
  // The rows run in order on one mask, so each starts from what the earlier ones left. The rows
  // that must not feed come first, while tiling and offset still have their starting values:
  // 1.000005 differs from 1 by 0.000005, which is under the 1e-5 tolerance.
  const Case cases[] = {
      {"tiling within 1e-5", [](Masking& m) { m.SetMainTexTiling({1.000005f, 1}); }, false},
      {"offset within 1e-5", [](Masking& m) { m.SetMainTexOffset({0, 0.000005f}); }, false},
      {"the same enabled flag", [](Masking& m) { m.SetIsMaskingEnabled(true); }, false},
      {"the same texture", [](Masking& m) { m.SetMainTex(m.mainTex); }, false},
      {"tiling", [](Masking& m) { m.SetMainTexTiling({2, 2}); }, true},
      {"offset", [](Masking& m) { m.SetMainTexOffset({0.1f, 0}); }, true},
      {"another texture", [](Masking& m) { m.SetMainTex(std::make_shared<Texture2D>(2, 2)); }, true},
      {"a scheduled refresh", [](Masking& m) { m.ScheduleFullMaskRefresh(); }, true},
      {"the set-up", [](Masking& m) { m.Initialization(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*mask);
    h.Step();
    EXPECT_EQ(Fed(sprite), c.feeds);
    // Without this, a feed from one row would still show in the next.
    sprite->ClearPropertyBlock();
  }
  // Tiling is {2, 2} since the tiling row, and 2.000001 is within the tolerance of it. The setter
  // drops such a value altogether, so the stored tiling stays in agreement with what the sprites
  // were last fed.
  mask->SetMainTexTiling({2, 2.000001f});
  EXPECT_EQ(mask->MainTexTiling(), (Vector2{2, 2}));
}

// Switching off does not stop the feed: sprites need one more pass to receive the 0. `other` was
// added after the first pass and is reached too, so the switch runs a full scan.
TEST_F(Masking_Refresh, TurningMaskingOffWritesEnabledZeroWithoutMovement) {
  SpriteRenderer* other = AddSprite("Other", parent);
  mask->SetIsMaskingEnabled(false);
  h.Step();
  EXPECT_EQ(sprite->propertyBlock().GetFloat("_Enabled"), 0.0f);
  // HasFloat tells a written 0 from a value that was never written.
  EXPECT_TRUE(sprite->propertyBlock().HasFloat("_Enabled"));
  EXPECT_EQ(other->propertyBlock().GetFloat("_Enabled"), 0.0f);
  mask->SetIsMaskingEnabled(true);
  h.Step();
  EXPECT_EQ(sprite->propertyBlock().GetFloat("_Enabled"), 1.0f);
}

// An idle frame does not search for new children, so code that adds sprites under an unmoved mask
// has to schedule a refresh itself.
TEST_F(Masking_Refresh, ASpriteAddedLaterIsFedAtTheNextFullPass) {
  SpriteRenderer* later = AddSprite("Later", parent);
  h.Step();
  EXPECT_FALSE(Fed(later));
  mask->ScheduleFullMaskRefresh();
  h.Step();
  EXPECT_TRUE(Fed(later));
}

// Adding the mask creates the quad at once, before any frame, and at that point it still shows.
// The first step switches it off.
TEST(Masking_Quad, TheQuadRendererIsAddedSwitchedOffAndRefreshedEachFrame) {
  Harness h(FrameHarnessConfig());
  GameObject* go = GameObject::Create("Mask");
  auto* mask = go->AddComponent<Masking>();
  auto* quad = go->GetComponent<MeshRenderer>();
  ASSERT_NE(quad, nullptr);
  EXPECT_TRUE(mask->DisplayMaskReference());
  mask->mainTex = std::make_shared<Texture2D>(8, 8);
  mask->mainTexTiling = {2, 2};
  h.Step();
  EXPECT_FALSE(quad->enabled());
  EXPECT_FALSE(mask->DisplayMaskReference());
  EXPECT_EQ(quad->propertyBlock().GetTexture("_MainTex"), mask->mainTex);
  EXPECT_EQ(quad->propertyBlock().GetVector("_MainTex_ST"), (Vector4{2, 2, 0, 0}));
  // Rewritten every frame, even with the mask unmoved.
  mask->mainTexTiling = {3, 1};
  // The field was assigned directly, past its setter, so no full pass was scheduled; the quad does
  // not depend on one.
  h.Step();
  EXPECT_EQ(quad->propertyBlock().GetVector("_MainTex_ST"), (Vector4{3, 1, 0, 0}));
  // The setter acts on the quad's renderer at once, with no step in between.
  mask->SetDisplayMaskReference(true);
  EXPECT_TRUE(quad->enabled());
  // A quad already on the object is the one used.
  GameObject* other = GameObject::Create("Other");
  // Must come before the mask, because the mask looks for a quad while it is being added.
  auto* own = other->AddComponent<MeshRenderer>();
  other->AddComponent<Masking>();
  EXPECT_EQ(other->GetComponents<MeshRenderer>().size(), 1u);
  h.Step();
  EXPECT_FALSE(own->enabled());
}

TEST(Masking_Quad, TheSetUpGivesTheQuadTheMaskMaterial) {
  // The two addresses differ by the leading "../": the constant has it, the path used for loading
  // does not.
  EXPECT_EQ(Masking::MaskResourcePath(), "Material/Alpha-Mask-Material");
  EXPECT_EQ(Constants::Mask::MASK_RESOURCE_ADDRESS, "../Material/Alpha-Mask-Material");
  EXPECT_EQ(Constants::Mask::MASKED_SPRITE_SHADER, "../Shader/Alpha-Mask-Background");
  Harness h(FrameHarnessConfig());
  GameObject* go = GameObject::Create("Mask");
  auto* mask = go->AddComponent<Masking>();
  auto* quad = go->GetComponent<MeshRenderer>();
  // No frame is stepped in this test, so the quad is switched off by the set-up itself. The
  // material is the very object that Resources::Load returns, not a copy, so a change to it would
  // show wherever that resource is used.
  mask->Initialization();
  ASSERT_NE(quad->sharedMaterial(), nullptr);
  EXPECT_EQ(quad->sharedMaterial(), Resources::Load<Material>("Material/Alpha-Mask-Material"));
  EXPECT_FALSE(quad->enabled());
  // A quad with a material keeps it and stays as it is.
  auto own = std::make_shared<Material>();
  quad->SetSharedMaterial(own);
  quad->SetEnabled(true);
  mask->Initialization();
  EXPECT_EQ(quad->sharedMaterial(), own);
  EXPECT_TRUE(quad->enabled());
}

// The assets folder has to be set before the harness is built from the config. The message names
// the constant's address with its "../", not the path that was loaded. A failed load still leaves
// the quad switched off.
TEST(Masking_Quad, AMissingMaskMaterialIsLoggedAndTheQuadKeepsNone) {
  HarnessConfig c = FrameHarnessConfig();
  c.assetsDir = std::string(QV_TEST_DATA_DIR) + "/testdata/no_assets";
  Harness h(c);
  GameObject* go = GameObject::Create("Mask");
  auto* mask = go->AddComponent<Masking>();
  mask->Initialization();
  EXPECT_TRUE(h.log().ContainsAt(LogLevel::Error, "../Material/Alpha-Mask-Material not found!"));
  EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
  EXPECT_FALSE(go->GetComponent<MeshRenderer>()->enabled());
}

TEST(Masking_Quad, GetMaskQuadBuildsTheQuadAndLeavesEqualArraysAlone) {
  Mesh mesh;
  Masking::GetMaskQuad(mesh, {-1, -0.5f, 2, 1});
  // The rectangle is x, y, width, height, so the right edge is -1 + 2 = 1 and the top is -0.5 + 1
  // = 0.5. Corners run bottom left, bottom right, top left, top right, and the triangle indices
  // and texture coordinates rely on that order.
  EXPECT_EQ(mesh.vertices, (std::vector<Vector3>{{-1, -0.5f, 0}, {1, -0.5f, 0}, {-1, 0.5f, 0}, {1, 0.5f, 0}}));
  EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 1, 2, 3, 1}));
  EXPECT_EQ(mesh.normals, (std::vector<Vector3>(4, Vector3{0, 0, -1})));
  EXPECT_EQ(mesh.uv, (std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  // Negative zeros compare equal: arrays holding them are not written again, so
  // their sign bits survive; the changed vertices are rewritten.
  mesh.uv[0] = {-0.0f, -0.0f};
  mesh.normals[0] = {-0.0f, 0, -1};
  Masking::GetMaskQuad(mesh, {0, 0, 1, 1});
  EXPECT_TRUE(std::signbit(mesh.uv[0].x));
  EXPECT_TRUE(std::signbit(mesh.normals[0].x));
  EXPECT_EQ(mesh.vertices[3], (Vector3{1, 1, 0}));
  EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 1, 2, 3, 1}));
}

// Equality here is exact and depends on order and length, unlike the 1e-5 tolerance of the mask's
// setters: 2 and 2.000001 differ. Two empty arrays are equal.
TEST(Masking_Quad, BasicArrayCompare) {
  using V2 = std::vector<Vector2>;
  using V3 = std::vector<Vector3>;
  using I = std::vector<int>;
  using S = std::vector<std::string>;
  EXPECT_TRUE(Masking::BasicArrayCompare(I{1, 2, 3}, I{1, 2, 3}));
  EXPECT_FALSE(Masking::BasicArrayCompare(I{1, 2, 3}, I{1, 3, 2}));
  EXPECT_FALSE(Masking::BasicArrayCompare(I{1, 2}, I{1, 2, 3}));
  EXPECT_TRUE(Masking::BasicArrayCompare(I{}, I{}));
  EXPECT_TRUE(Masking::BasicArrayCompare(V2{{1, 2}}, V2{{1, 2}}));
  EXPECT_FALSE(Masking::BasicArrayCompare(V2{{1, 2}}, V2{{1, 2.000001f}}));
  EXPECT_TRUE(Masking::BasicArrayCompare(V3{{1, 2, 3}}, V3{{1, 2, 3}}));
  EXPECT_FALSE(Masking::BasicArrayCompare(V3{{1, 2, 3}}, V3{{1, 2, 3.000001f}}));
  EXPECT_FALSE(Masking::BasicArrayCompare(V3{{1, 2, 3}}, V3{}));
  EXPECT_TRUE(Masking::BasicArrayCompare(S{"a", "b"}, S{"a", "b"}));
  EXPECT_FALSE(Masking::BasicArrayCompare(S{"a", "b"}, S{"b", "a"}));
}

}  // namespace
}  // namespace Alpha_Mask::Scripts
