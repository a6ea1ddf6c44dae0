// The material-modifier hook: a graphic draws with what the enabled modifiers on
// its object return, chained in component order.
#include "engine/ui/material_modifier.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

// Hands back a copy of the base with a fill colour, and records the base it got.
class FillModifier : public Component, public IMaterialModifier {
 public:
  Color fill = Color(0, 1, 0, 1);
  std::shared_ptr<Material> lastBase;
  std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> base) override {
    lastBase = base;
    auto m = std::make_shared<Material>(*base);
    m->SetName(base->name() + "+");
    m->SetColor("_FillColor", fill);
    m->SetFloat("_FillPhase", 1.0f);
    return m;
  }
};

class Ui_MaterialModifier : public testing_support::UiFixture {};

TEST_F(Ui_MaterialModifier, ModifiersChainInComponentOrder) {
  auto* image = Ui("Image", {0, 0, 10, 10})->gameObject()->AddComponent<Image>();
  EXPECT_EQ(image->materialForRendering(), nullptr);  // no modifier: the graphic's own (none)
  auto* first = image->gameObject()->AddComponent<FillModifier>();
  auto* second = image->gameObject()->AddComponent<FillModifier>();
  std::shared_ptr<Material> drawn = image->materialForRendering();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(first->lastBase, Graphic::defaultMaterial());
  EXPECT_EQ(drawn->name(), "Default UI Material++");
  EXPECT_EQ(second->lastBase->name(), "Default UI Material+");
  first->SetEnabled(false);
  image->material = std::make_shared<Material>();
  image->material->SetName("Own");
  EXPECT_EQ(image->materialForRendering()->name(), "Own+");
  second->SetEnabled(false);
  EXPECT_EQ(image->materialForRendering(), image->material);
}

TEST_F(Ui_MaterialModifier, TheGraphicIsDrawnWithTheModifiedMaterial) {
  auto* image = Ui("Image", {-20, -20, 40, 40})->gameObject()->AddComponent<Image>();
  image->SetColor(Color(1, 0, 0, 1));
  auto* modifier = image->gameObject()->AddComponent<FillModifier>();
  Frame();
  const engine::Image& frame = CurrentRenderService()->frame();
  const Color32 centre = UnpackStraight(frame.At(screenW / 2, screenH / 2));
  EXPECT_EQ(centre, (Color32{0, 255, 0, 255}));
  modifier->SetEnabled(false);
  Frame();
  EXPECT_EQ(UnpackStraight(CurrentRenderService()->frame().At(screenW / 2, screenH / 2)), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::ui
