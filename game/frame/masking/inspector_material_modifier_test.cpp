// The UI graphic's mask copy: one copy per component, refreshed from a changed
// base, made again by a copied component, released with it.
#include "game/frame/masking/inspector_material_modifier.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/frame_test_support.h"

using namespace engine;

namespace Alpha_Mask::Scripts {
namespace {

using Tavoli::Quilvara::Scripts::Common::Test::FrameHarnessConfig;

// Name and colour are set apart so the tests can tell which of them a refresh carries over from
// the base.
std::shared_ptr<Material> Named(const std::string& name, Color color) {
  auto m = std::make_shared<Material>();
  m->SetName(name);
  m->SetColor(color);
  return m;
}

Matrix4x4 Scaled(float s) {
  Matrix4x4 m;
  m.at(0, 0) = s;
  m.at(1, 1) = s;
  return m;
}

// Puts an image and the modifier on one object under a canvas, so the tests can call the hook
// directly or let the image reach it through materialForRendering. The mask values are all
// non-default, which shows that they came from the constructor.
class Masking_Modifier : public ::testing::Test {
 protected:
  Masking_Modifier() : h(FrameHarnessConfig()) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->ReplaceTransform(std::make_unique<ui::RectTransform>());
    canvas->AddComponent<ui::Canvas>();
    GameObject* go = GameObject::Create("Image");
    go->ReplaceTransform(std::make_unique<ui::RectTransform>());
    go->transform()->SetParent(canvas->transform(), false);
    image = go->AddComponent<ui::Image>();
    alpha = std::make_shared<Texture2D>(4, 4);
    modifier = go->AddComponent<InspectorMaterialModifier>(Scaled(0.5f), Vector4{2, 2, 0.1f, 0.2f}, alpha);
  }
  Harness h;
  ui::Image* image = nullptr;
  std::shared_ptr<Texture2D> alpha;
  InspectorMaterialModifier* modifier = nullptr;
};

// Calls the hook with one base twice, then with another, then with null, to pin down when the copy
// is made, reused and refreshed.
TEST_F(Masking_Modifier, OneCopyPerComponentCarriesTheMaskValues) {
  auto base = Named("Sprite", Color(1, 0, 0, 1));
  std::shared_ptr<Material> copy = modifier->GetModifiedMaterial(base);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, base);
  EXPECT_EQ(copy->name(), "Sprite modified");
  EXPECT_EQ(copy->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(copy->GetMatrix("_WorldToMask").at(0, 0), 0.5f);
  EXPECT_EQ(copy->GetTexture("_AlphaTex"), alpha);
  EXPECT_EQ(copy->GetVector("_AlphaTex_ST"), (Vector4{2, 2, 0.1f, 0.2f}));
  EXPECT_EQ(copy->GetFloat("_Enabled"), 1.0f);
  // The mask values go into the copy alone; other graphics sharing the base would otherwise be
  // masked too.
  EXPECT_FALSE(base->HasProperty("_WorldToMask"));
  EXPECT_EQ(modifier->GetModifiedMaterial(base), copy);

  // Another base refreshes the same copy; the values follow the fields.
  auto other = Named("Other", Color(0, 0, 1, 1));
  // Writing the field directly is enough, because the hook writes all four mask values again on
  // each call with a base.
  modifier->_maskingEnabled = false;
  EXPECT_EQ(modifier->GetModifiedMaterial(other), copy);
  // The name is given only when the copy is made, so it still shows the first base while the
  // colour follows the second.
  EXPECT_EQ(copy->name(), "Sprite modified");
  EXPECT_EQ(copy->color(), Color(0, 0, 1, 1));
  EXPECT_EQ(copy->GetFloat("_Enabled"), 0.0f);
  EXPECT_EQ(copy->GetTexture("_AlphaTex"), alpha);
  EXPECT_EQ(modifier->GetModifiedMaterial(nullptr), nullptr);
}

TEST_F(Masking_Modifier, TheGraphicDrawsWithTheModifiedMaterial) {
  // No material of its own: the default UI material is the base.
  std::shared_ptr<Material> drawn = image->materialForRendering();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->name(), "Default UI Material modified");
  EXPECT_EQ(drawn, modifier->_modifiedMaterial);
  image->material = Named("Own", Color::White());
  // The pointer stays the same when the image's material changes: the existing copy takes the new
  // base's properties.
  EXPECT_EQ(image->materialForRendering(), drawn);
  EXPECT_EQ(drawn->GetTexture("_AlphaTex"), alpha);
  // A disabled modifier leaves the graphic's own material.
  modifier->SetEnabled(false);
  EXPECT_EQ(image->materialForRendering(), image->material);
}

// Instantiate also carries over the last base, so the clone sees an unchanged base with no copy of
// its own. The hook must therefore test for the missing copy before it compares bases.
TEST_F(Masking_Modifier, ACopiedComponentMakesItsOwnCopy) {
  auto base = Named("Sprite", Color::White());
  std::shared_ptr<Material> original = modifier->GetModifiedMaterial(base);
  GameObject* clone = Instantiate(image->gameObject());
  auto* copied = clone->GetComponent<InspectorMaterialModifier>();
  ASSERT_NE(copied, nullptr);
  // The clone's Awake has already run here: it recorded the new id and dropped the original's
  // material.
  EXPECT_EQ(copied->_instanceID, copied->GetInstanceID());
  EXPECT_EQ(copied->_alphaTexture, alpha);
  EXPECT_EQ(copied->_modifiedMaterial, nullptr);
  // The base it was made from is the same, yet a copy of its own is made.
  std::shared_ptr<Material> own = copied->GetModifiedMaterial(base);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, original);
  // The clone's work leaves the original component with the copy it had.
  EXPECT_EQ(modifier->GetModifiedMaterial(base), original);
}

TEST_F(Masking_Modifier, AMaterialHandedInByDataIsNeverWrittenInto) {
  auto shared = Named("Shared", Color::White());
  GameObject* go = GameObject::Create("Other");
  // Keeps Awake from running until the material is assigned. On activation the stored id is still
  // 0, differs from the instance id, and the material is let go.
  go->SetActive(false);
  auto* other = go->AddComponent<InspectorMaterialModifier>();
  other->_modifiedMaterial = shared;  // as scene data could name it
  go->SetActive(true);
  EXPECT_EQ(other->_modifiedMaterial, nullptr);
  EXPECT_NE(other->GetModifiedMaterial(Named("Base", Color::White())), shared);
  EXPECT_FALSE(shared->HasProperty("_WorldToMask"));
}

TEST_F(Masking_Modifier, TheCopyIsReleasedWithTheComponent) {
  // A weak pointer watches the copy without keeping it alive, so expiry shows that no other owner
  // is left.
  std::weak_ptr<Material> copy = modifier->GetModifiedMaterial(Named("Sprite", Color::White()));
  // Drawing passes the image's own base to the hook, which refreshes this same copy instead of
  // replacing it, so the pointer is still valid afterwards.
  h.Step();  // drawn once
  EXPECT_FALSE(copy.expired());
  DestroyImmediate(modifier);
  EXPECT_TRUE(copy.expired());
}

}  // namespace
}  // namespace Alpha_Mask::Scripts
