// MakeupScene_Stage_1: the face of the makeup table, the content's last stage.
// The child paints the princess's eyebrows, cheeks and lips with three brushes
// from the sticker bar and confirms with the check box; the ending follows (the
// magic, the companion, the hearts, the thank-you popup from the lobby; inside
// the dress-up chain no hearts and no popup).
//
// The brushes paint onto "Scratch_Brow" of the eyebrow sprites, "Scratch_Cheek"
// of the cheek sprites and "Scratch_Lipstick" of the lips. Any stroke of the brow
// pencil completes both brows in its colour with a 1 s cross-fade; cheeks and
// lips stay as painted; a colour change keeps what is painted. While the
// lipstick is carried the princess is zoomed in and plays "lips".
//
// ScratchInit puts the brow, cheek and lip layers back to the race's plain face;
// the scene runs it each time it starts its stage 0. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/salon/makeup/makeup_stage.h"

namespace Game::Quilvara::Scripts::Makeup {

class MakeupScene_Stage_1 : public MakeupStage {
 public:
  // The cheek sprite's prefix before the brush skin.
  static constexpr size_t kCheekCut = 18;
  // The close-up of stage 0 after its slide, and the lipstick's zoom.
  static constexpr engine::Vector3 kCloseUp{-2.13f, -8.44f, 0.0f};
  static constexpr engine::Vector3 kCloseUpScale{1.5f, 1.5f, 1.0f};
  static constexpr engine::Vector3 kLipsScale{1.65f, 1.65f, 1.0f};
  static constexpr float kLipsY = -9.13f;
  static constexpr float kZoomSeconds = 1.0f;
  // The ending pose: the whole princess.
  static constexpr engine::Vector3 kEndingPosition{-0.91f, -5.1f, 0.0f};
  static constexpr engine::Vector3 kEndingScale{1.0f, 1.0f, 1.0f};
  static constexpr engine::Vector3 kCheerEffect{-0.77f, 0.56f, 0.0f};

  engine::Ref<Scratch> browScratchL, browScratchR;
  std::vector<TexturePtr> browTextures;  // 0..2 race brows, then sticker index + 3
  TexturePtr baseBrowScratchTexture;
  engine::Ref<Scratch> cheekScratchL, cheekScratchR;
  std::vector<TexturePtr> cheekTextures;  // 0..2 race cheeks, then sticker index + 3
  TexturePtr baseCheekScratchTexture;
  engine::Ref<Scratch> lipstickScratch;
  std::vector<TexturePtr> lipstickBaseTextures;  // by race
  std::vector<TexturePtr> lipstickTextures;      // by sticker index

  engine::Ref<TouchDragObject> _selectLensMove;  // not used here
  engine::Ref<engine::SpriteRenderer> _selectLensMoveSprite;
  engine::Ref<TouchDragObject> _selectCheekMove;
  engine::Ref<engine::SkeletonAnimation> _selectCheekMoveSpine;
  engine::Ref<TouchDragObject> _selectLipstickMove;
  engine::Ref<engine::SkeletonAnimation> _selectLipstickMoveSpine;
  engine::Ref<TouchDragObject> _selectBrowMove;
  engine::Ref<engine::SpriteRenderer> _selectBrowMoveSprite;
  int _browDrawCnt = 0;
  int _cheekDrawCnt = 0;
  int _lipstickDrawCnt = 0;
  engine::Ref<engine::GameObject> _browParticle;
  engine::Ref<engine::GameObject> _cheekParticle;
  engine::Ref<engine::GameObject> _lipstickParticle;
  bool _isCheekDrawingL = false;
  bool _isCheekDrawingR = false;

  // Brush effects by sticker index (0 and above 8: effect 1).
  static int CheekEffect(int index);
  static int LipstickEffect(int index);

  void ScratchInit();
  void Init() override;
  void StartStep(int step) override;
  void Update() override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  void ClearStage() override;
  // Inside the chain: 0.5 s after the reward, joy once and the stage's end.
  void EndInChain() override;
  // The cheer after the popup: one more effect.
  void OnCheer() override;

  bool CheckBrowDrawing() const;
  int GetBrowDrawCount() const;
  // The left cheek drawing (flagged), else the right one (flagged).
  bool CheckCheekDrawing();
  int GetCheekDrawCount() const;
  bool CheckLipstickDrawing() const;
  int GetLipstickDrawCount() const;

 private:
  std::vector<Scratch*> BrowLayers() const { return {browScratchL.Get(), browScratchR.Get()}; }
  std::vector<Scratch*> CheekLayers() const { return {cheekScratchL.Get(), cheekScratchR.Get()}; }
  std::vector<Scratch*> LipLayers() const { return {lipstickScratch.Get()}; }
  void FindLayers();
  void SetBarCallbacks();
  void ShowCircles();
  // The princess to `scale` and local y `y`, each over 1 s.
  void Zoom(engine::Vector3 scale, float y);
  void ReleaseLipstick(TouchDragObject* proxy);
  void ReleaseCheek(TouchDragObject* proxy);
  void ReleaseBrow(TouchDragObject* proxy);
  engine::Vector3 EyePosition() const;
};

}  // namespace Game::Quilvara::Scripts::Makeup
