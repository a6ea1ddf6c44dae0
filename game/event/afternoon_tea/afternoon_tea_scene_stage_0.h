// AfternoonTeaScene_Stage_0: the tea preparation. The companion introduces the
// task; the child puts a teapot on the table (bar 0), tea leaves into it (bar 1),
// pours hot water with the bottle, sets two cups (bar 2), a decoration on each
// (bar 3), a dessert tray (bar 4) and four desserts on it (bar 5). Each item is
// dragged from the bar onto a guide ("Guide" + index); every item step ends with
// the check box, which comes in once all of the step's guides are filled. A drop
// on a filled guide replaces the item there. The stage gives 5 hearts. The
// princess is not shown; the teapot, cups and tray stay for the tea party.
//
// Steps (`_curretnStep` from -1; a repeat is ignored): 0 waits 1 s; 1 the
// companion's introduction and the teapot; 2 leaves; 3 the bottle's pour; 4 cups;
// 5 decorations (then the cups leave); 6 the tray; 7 desserts; 8 the reward.
// Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/core/core.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/event/afternoon_tea/afternoon_tea_stage.h"

namespace Game::Quilvara::Scripts::AfternoonTea {

class AfternoonTeaScene_Stage_0 : public AfternoonTeaStage {
 public:
  // The dessert skeleton the skeleton proxy takes for step 7.
  static constexpr const char* kDessertSpine = "Spine/game06_afternoontea/02_preparation/preparation_dessert";
  // Prefix lengths of the bar's sprite names: "preparation_teacup_holder_",
  // "preparation_dessert_tray_" and the dessert icons.
  static constexpr size_t kCupCut = 26;
  static constexpr size_t kTrayCut = 25;
  static constexpr size_t kDessertCut = 25;
  static constexpr float kCompanionDownY = -7.0f;
  static constexpr float kBottleInX = 4.3f;
  static constexpr float kBottleOutX = 11.0f;
  static constexpr float kGroupOutY = -8.0f;
  static constexpr int kHearts = 5;

  engine::Ref<engine::SkeletonAnimation> halo;
  engine::Ref<engine::SkeletonAnimation> _selectItemMoveSpine;
  engine::Ref<engine::SkeletonAnimation> _selectItemMoveSpine_1;
  std::string _teapotName;
  int _teapotIndex = -1;  // bar index of the teapot on the table
  engine::Ref<engine::GameObject> _teapotRoot;
  engine::Ref<engine::SpriteRenderer> _teapot, _teapotLid, _teapotGuide, _teapotShadow, _teapotLidShadow;
  engine::Vector3 _teapotLidPos{};
  std::string _teaLeaveName;
  engine::Ref<engine::Collider2D> _tealeaveCollider;
  engine::Ref<TouchDragObject> _bottle;
  std::string _teaCupName, _teaCupPropName;
  engine::Ref<engine::GameObject> _teaCupRoot;
  std::array<engine::Ref<engine::GameObject>, 2> _teaCups{};
  std::array<engine::Ref<engine::SpriteRenderer>, 2> _teaCup_Holder{}, _teaCup_Front{}, _teaCup_Back{}, _teaCup_Guide{},
      _teaCup_Shadow{}, _teaCup_Prop_Guide{}, _teaCup_Prop{};
  std::string _teaTrayName;
  engine::Ref<engine::GameObject> _teaTrayRoot;
  engine::Ref<engine::SpriteRenderer> _teaTray, _teaTrayTop, _teaTrayGuide, _teaTrayShadow;
  std::string _desertName;
  std::array<engine::Ref<engine::SkeletonAnimation>, 4> _deserts{};
  std::array<engine::Ref<engine::SpriteRenderer>, 4> _desertGuide{};

  void Init() override;
  void StartStep(int step) override;
  void SelectSticker(StickerBase* sticker) override;
  void OnPress(TouchDragObject* input) override;
  void OnRelease(TouchDragObject* input) override;
  void ClearStage() override;

  // The landing offset of a teapot by its bar index, and the lid's height over
  // its shadow when it opens.
  static engine::Vector3 TeapotOffset(int index);
  static float LidOpenHeight(int index);

 private:
  void FindObjects();
  void Introduce();
  void BottleIn();
  void OnCheckBox();
  void OpenLid();
  void CupsLeave();
  void ShowDessertGuides(bool show);
  void BottleRelease(TouchDragObject* bottle);
  void Pour();
  void Land(TouchDragObject* proxy, const engine::Collider2D* hit, int guideIndex);
  void Landed(TouchDragObject* proxy, int kind, int guideIndex, engine::Vector3 target);
  void LeavesPour(TouchDragObject* proxy);
};

}  // namespace Game::Quilvara::Scripts::AfternoonTea
