// MakeupScene_Stage_0: the eyes of the makeup table. The child drops coloured
// lenses on the princess's eyes and paints eye shadow and eye liner with brushes
// taken from the sticker bar, as often as wanted, and ends the stage with the
// check box (the middle-stage end: a wink, and 8, 5 or 0 hearts by the lenses
// placed, the shadow drags and the liner drags that painted).
//
// The shadow paints onto the layers "Scratch_Shadow" of the eyelid sprites, the
// liner onto "Scratch_Liner" of the eyelash sprites; Init puts the race's plain
// liner on and leaves the shadow as it was prepared. A liner drag that touches
// a single pixel completes the whole line of its colour on both eyes with a 1 s
// cross-fade. A lens dropped on a collider named "LensBoxcollider..." goes into
// the eye skeleton's lens slot of the side its name ends in ("l" or "r");
// dropped beside both it jumps back to the bar. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/salon/makeup/makeup_stage.h"

namespace Game::Quilvara::Scripts::Makeup {

class MakeupScene_Stage_0 : public MakeupStage {
 public:
  // The lens sprite's prefix before the lens name, and the shadow sprite's
  // before the brush skin.
  static constexpr size_t kLensCut = 17;
  static constexpr size_t kShadowCut = 22;
  static constexpr const char* kLensTarget = "LensBoxcollider";
  // The princess's close-up and the slide that makes room for the bar.
  static constexpr engine::Vector3 kCloseUp{0.0f, -8.44f, 0.0f};
  static constexpr engine::Vector3 kCloseUpScale{1.5f, 1.5f, 1.0f};
  static constexpr float kSlideLeft = 2.13f;
  static constexpr float kSlideSeconds = 0.5f;
  // The template the liner layers are prepared with.
  static constexpr int kLinerBase = 8;

  engine::Ref<Scratch> shadowScratchL, shadowScratchR;
  std::vector<TexturePtr> shadowTextures;  // by sticker index
  engine::Ref<Scratch> linerScratchL, linerScratchR;
  std::vector<TexturePtr> linerTextures;  // 0..2 race liners, then sticker index + 3; [8] the base

  engine::Ref<TouchDragObject> _selectLensMove;
  engine::Ref<engine::SpriteRenderer> _selectLensMoveSprite;
  engine::Ref<TouchDragObject> _selectShadowMove;
  engine::Ref<engine::SkeletonAnimation> _selectShadowMoveSpine;
  engine::Ref<TouchDragObject> _selectLinerMove;
  engine::Ref<engine::SpriteRenderer> _selectLinerMoveSprite;
  int _shadowDrawCnt = 0;
  int _linerDrawCnt = 0;
  engine::Ref<engine::GameObject> _lensParticle;  // not used
  engine::Ref<engine::GameObject> _shadowParticle;
  engine::Ref<engine::GameObject> _linerParticle;
  bool _isShadowDrawingL = false;
  bool _isShadowDrawingR = false;

  // The shadow brush's effect by sticker index (above 8: effect 1).
  static int ShadowEffect(int index);

  void Init() override;
  void StartStep(int step) override;
  void Update() override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  void ClearStage() override;

  // The left layer drawing (flagged), else the right one (flagged).
  bool CheckShadowDrawing();
  int GetShadowDrawCount() const;
  bool CheckLinerDrawing() const;
  int GetLinerDrawCount() const;

 private:
  std::vector<Scratch*> ShadowLayers() const { return {shadowScratchL.Get(), shadowScratchR.Get()}; }
  std::vector<Scratch*> LinerLayers() const { return {linerScratchL.Get(), linerScratchR.Get()}; }
  void SetBarCallbacks();
  void DropLens(TouchDragObject* proxy);
  void ReleaseShadow(TouchDragObject* proxy);
  void ReleaseLiner(TouchDragObject* proxy);
  // Where the eye skeleton is (the princess's position without one).
  engine::Vector3 EyePosition() const;
};

}  // namespace Game::Quilvara::Scripts::Makeup
