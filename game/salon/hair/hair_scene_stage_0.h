// HairScene_Stage_0: the hair salon's one stage. After the companion has
// introduced the salon, the child takes from the sticker bar a hair style
// (dropped on the princess's head: "HairBoxCollider"), a dye (sprayed onto the
// hair layers with the finger) and sparkles (shaken over the hair's sparkle
// slots), as often as wanted, and ends the content with the check box (8, 5 or
// 0 hearts by the styles placed, the spray drags that painted and the shaker
// drags that lit a slot; 0 inside the dress-up chain).
//
// Every start puts on the race's own style in the race's natural colour. A
// placed style starts natural and without sparkles; the styles not worn keep
// their paint and sparkles, hidden. A lit slot relights at most every 0.5 s and
// flips between its two sparkle variants.
//
// The use counters are the pattern's `_checkPoint`: [0] styles, [1] sprays,
// [2] sparkles. Proxies wait at (-12, 0, 0); press and drag do nothing;
// CheckChange is empty. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/frame/emission_switches.h"
#include "game/frame/painting.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::Hair {

class HairScene_Stage_0 : public MiniGame::MiniGameStage {
 public:
  using Painting = Tavoli::Quilvara::Scripts::Common::Painting;

  static constexpr const char* kHairTarget = "HairBoxCollider";
  static constexpr const char* kSelectHairRoot = "SelectHairRoot";
  static constexpr const char* kSelectSpray = "SelectSpray";
  static constexpr const char* kSelectSprinkle = "SelectSprinkle";
  static constexpr const char* kBrushPosition = "BrushPosition";
  static constexpr const char* kShakerCollider = "Collider";
  static constexpr const char* kSprayNarration = "narr_princess_22";
  static constexpr const char* kSpraySound = "eff_hair_1_color";
  static constexpr const char* kShakerSound = "eff_hair_1_deco";
  static constexpr const char* kTwinkleFormat = "hair_twinkle_";  // + skin + "_" + variant
  // The bar's categories.
  static constexpr int kStyleBar = 0;
  static constexpr int kDyeBar = 1;
  static constexpr int kSparkleBar = 2;
  // particleList entries.
  static constexpr int kStylePlaced = 0;
  static constexpr int kSprayFirst = 1;    // + dye index
  static constexpr int kShakerFirst = 10;  // + sparkle index
  static constexpr int kEndingEffect = 16;
  static constexpr int kSlotLit = 17;
  // The princess's place and size in the salon, the slide that makes room for
  // the bar, and her ending pose.
  static constexpr engine::Vector3 kPrincessLocal{0.0f, -1.61f, 0.0f};
  static constexpr engine::Vector3 kPrincessScale{0.5f, 0.5f, 1.0f};
  static constexpr float kSlideLeft = 1.74f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr engine::Vector3 kEndingPosition{0.0f, -0.8f, 0.0f};
  static constexpr engine::Vector3 kEndingScale{0.45f, 0.45f, 1.0f};
  // Layers: the brush at preparation and the stroke gap.
  static constexpr int kBrushRadius = 74;
  static constexpr float kPixelGap = 30.0f;
  // The style preview's carry scale.
  static constexpr engine::Vector3 kPreviewScale{0.25f, 0.25f, 0.25f};
  // A lit slot: its turn, and the wait before it can be lit again.
  static constexpr float kSlotTurnSeconds = 0.2f;
  static constexpr float kSlotRelightSeconds = 0.5f;
  // The spray effect lingers this long after the drag while its particles fade.
  static constexpr float kSprayFadeSeconds = 3.0f;

  // --- Run state ---
  engine::Ref<TouchDragObject> _selectHairRoot;    // carrier of the style preview
  engine::Ref<engine::GameObject> _selectHairMove;  // the preview of the current drag
  engine::Ref<engine::BoxCollider2D> _hairBoxCollider;
  std::vector<engine::Ref<Painting>> _hairPaintings;  // layers of the current hair
  engine::Ref<TouchDragObject> _selectSprayMove;
  engine::Ref<engine::SkeletonAnimation> _selectSprayMoveSpine;
  engine::Ref<engine::GameObject> _sprayParticle;
  Tavoli::Quilvara::Scripts::Common::EmissionSwitches _sprayParticleSystemEmi;
  engine::Ref<TouchDragObject> _selectSprinkleMove;
  engine::Ref<engine::SkeletonAnimation> _selectSprinkleMoveSpine;
  std::vector<engine::Ref<engine::BoxCollider2D>> _sprinkleColliders;  // sparkle slots of the current hair
  engine::Ref<engine::BoxCollider2D> _sprinkleCollider;                // the shaker's area
  engine::Ref<engine::GameObject> _sprinkleParticle;
  bool _isDropSprinkle = false;  // a slot was lit during the current shaker drag
  int _drawCnt = 0;              // the layers' summed draw count after the last counted spray

  void Init() override;
  void StartStep(int step) override;
  void Update() override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  void ClearStage() override;
  void CheckChange() override {}

  // A layer of the current hair is drawing.
  bool CheckDrawing() const;
  // The summed draw count of the current hair's layers.
  int GetDrawCount() const;
  // Lights the sparkle slots under the shaker's area.
  void CheckSprinkle();

  // The colour of layer k of n for the dye `colorIdx`: with four layers, 0 and
  // 2 take the hair colour and 1 and 3 the highlight colour; otherwise 0 and 1
  // the hair colour and the rest the highlight colour.
  static engine::Color DyeColor(int k, int n, int colorIdx);
  // A layer named "BackHighLight..." or "FrontHighLight..." takes the highlight colour.
  static bool IsHighlight(const std::string& layerName);

 protected:
  // A hair-style miss: the preview goes when the carrier lands.
  void DuringComeback(TouchDragObject* proxy, float seconds) override;

 private:
  TouchDragObject* FindProxy(const char* child, engine::Ref<engine::SkeletonAnimation>* spine);
  // The current hair's layers: pixel gap 30, own renderer off, filled whole in
  // the race's colours by name (cleared first with `reset`).
  void PaintNatural(bool reset);
  void FreePlay();
  void PickStyle(StickerBase* sticker);
  void PickDye(StickerBase* sticker);
  void PickSparkle(StickerBase* sticker);
  void DropStyle(TouchDragObject* proxy);
  void ReleaseDye(TouchDragObject* proxy);
  void ReleaseSparkle(TouchDragObject* proxy);
  void LightSlot(engine::BoxCollider2D* slot);
  // particleList[index] made under `parent` at `local` (null, logged, when absent).
  engine::GameObject* EffectUnder(int index, engine::GameObject* parent, engine::Vector3 local);
  // The skin a skeleton wears, and the one the bar sticker's skeleton wears
  // (empty without one).
  static std::string SpineSkin(const engine::SkeletonAnimation* spine);
  static std::string StickerSkin(const StickerBase* sticker);
  void DestroyPreview();
};

}  // namespace Game::Quilvara::Scripts::Hair
