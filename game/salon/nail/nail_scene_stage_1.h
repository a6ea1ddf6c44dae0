// NailScene_Stage_1: the manicure stage of the nail salon. The hand grows to
// 0.8 so that one finger at a time stands under the focus mark; the arrows
// "Arrow/Left" and "Arrow/Right" move the focus from finger to finger (the left
// one is hidden on finger 0, the right one on the thumb). From the bar the
// child paints the focused nail with polish (category 0), puts a nail sticker
// on it and drops parts on it; the check box zooms the hand out and the stage
// ends with hearts by the three-counter rule: [0] polish, [1] nail sticker,
// [2] part.
//
// While a proxy is out, or the hand moves, the arrows take no touch; while a
// proxy is out the bar and the check box take none either. The arrows' press
// and release events are bound to OnArrowPress and OnArrowRelease in the scene
// data. Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/core/core.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/salon/nail/nail_stage.h"
#include "module/input/user_input.h"

namespace Game::Quilvara::Scripts::Nail {

class NailScene_Stage_1 : public NailStage {
 public:
  using UserInput = Pavix::Module::Input::UserInput;

  struct FocusPose {
    engine::Vector3 position;
    float rotationZ;
  };
  // The hand's local place and turn that put finger i under the focus mark
  // (the hand at local scale 0.8).
  static constexpr std::array<FocusPose, 5> kFocus{{{{-1.23f, -19.07f, 0.0f}, -20.0f},
                                                     {{-1.27f, -21.43f, 0.0f}, -10.0f},
                                                     {{-1.384f, -22.24f, 0.0f}, 0.0f},
                                                     {{-1.56f, -21.32f, 0.0f}, 10.0f},
                                                     {{-1.38f, -15.56f, 0.0f}, 30.0f}}};
  static constexpr float kZoomScale = 0.8f;
  static constexpr float kZoomSeconds = 0.8f;
  static constexpr float kArrowFocusSeconds = 0.5f;
  // The hand after the zoom out (as the tip stage left it).
  static constexpr float kHandScale = 0.2f;
  static constexpr engine::Vector3 kHandPosition{-0.08f, -3.2f, 1.0f};
  // The focus mark's mask closing in on the finger.
  static constexpr float kMaskFrom = 20.0f;
  static constexpr float kMaskTo = 9.0f;
  // Icon names: the polish skin after 17 characters, the nail sticker's style after 22.
  static constexpr size_t kPolishCut = 17;
  static constexpr size_t kStickerCut = 22;
  static constexpr float kStickerCarryScale = 2.5f;
  static constexpr float kStickerNailScale = 2.55f;
  // The polish effect beside the brush, and on the tip while it paints.
  static constexpr engine::Vector3 kPolishEffectIdle{0.6f, -0.2f, 0.0f};
  static constexpr int kPolishEffect = 2;  // + the polish index
  static constexpr int kStickerEffect = 11;
  static constexpr int kPartEffect = 12;
  static constexpr int kEndEffect = 13;

  // --- Scene data ---
  engine::Ref<engine::GameObject> partPrefab;  // one placed part (a sprite renderer)

  // --- Run state ---
  int _focusFingerIdx = 0;
  engine::Ref<engine::GameObject> _focus;  // "Arrow/Focus"
  engine::Ref<UserInput> _leftArrow;
  engine::Ref<UserInput> _rightArrow;
  int _nailDrawCnt = 0;
  engine::Ref<TouchDragObject> _selectItemMove_0;  // the polish tool
  engine::Ref<engine::SkeletonAnimation> _selectItemMoveSpine_0;
  engine::Ref<TouchDragObject> _selectItemMove_1;  // stickers and parts
  engine::Ref<engine::SpriteRenderer> _selectItemMoveSprite_1;
  engine::Ref<engine::GameObject> _polishParticle;

  void Init() override;
  void StartStep(int step) override;
  void Update() override;
  void ClearStage() override;
  void SelectSticker(StickerBase* sticker) override;
  void OnRelease(TouchDragObject* input) override;
  void ComebackSticker(TouchDragObject* sticker) override;
  void RegenSticker(TouchDragObject* sticker) override;

  // Any finger's polish layer drew in its last stamp.
  bool CheckNailDrawing() const;
  // The summed draw count of the five polish layers.
  int GetNailDrawCount() const;
  // The hand to finger idx's pose over `duration`; the arrows off meanwhile,
  // then shown by the ends of the row; then `callback`.
  void FocusFinger(int idx, float duration, Action callback);
  void OnArrowPress(UserInput* input);
  void OnArrowRelease(UserInput* input);

  // The scale of a placed part by its bar index and the focused finger.
  static float PartScale(int partIndex, int fingerIdx);

 private:
  void FocusShown();
  void ZoomOut();
  void ZoomedOut();
  // The arrows' input on unless at an end of the row.
  void EnableArrows();
  void DisableArrows();
  void PutPart(TouchDragObject* proxy, int partIndex);
  void PutSticker(TouchDragObject* proxy, NailScene_Finger* finger);
  std::vector<SketchLayer*> PolishLayers() const;
};

}  // namespace Game::Quilvara::Scripts::Nail
