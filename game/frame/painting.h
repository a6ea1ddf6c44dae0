// Painting: the paint layer. The same stroke engine as the scratch layer
// (SketchLayer), but each stamped pixel becomes the template pixel tinted by
// `brushColor`, channel by channel, and the whole layer can be filled with one
// colour at once (AllDraw).
//
// SketchInit copies the template: in mask mode (`isMask`) the copy goes to
// `maskTexture` and the first child's renderer shows it; otherwise the copy
// replaces `sketchTexture` (the scene's template is only let go, never written)
// and a new first child "scratchObj" shows it, the old first child destroyed.
// A second SketchInit outside mask mode therefore takes the layer as it is then
// as its template.
//
// A stamp skips template pixels of alpha 0 and working pixels already equal to
// the template; a pixel painted for the first time (working alpha 0) counts
// towards EraseProgress; every pixel written adds to drawCount, so a tinted layer
// counts a repaint in drawCount but not in the progress. `isDrawing` is not
// cleared before a stamp. The stroke never checks completion; callers may call
// CheckCompleteScratch: onPaintCompleteStart, then (with clearWhenSusscess) a
// fade of the layer over clearTime and onPaintComplete at its end.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "game/frame/sketch_layer.h"

namespace Tavoli::Quilvara::Scripts::Common {

class Painting : public SketchLayer {
 public:
  std::shared_ptr<engine::Texture2D> maskTexture;  // the working texture in mask mode
  bool isMask = false;
  engine::Event<> onPaintCompleteStart;
  std::vector<engine::Ref<engine::SpriteRenderer>> fadeSuccessImgList;
  engine::Color brushColor{1, 1, 1, 1};  // the tint that multiplies the template

  void SketchInit();
  // Every working pixel = color x its template pixel; counts unchanged.
  void AllDraw(engine::Color color);
  // Empties the layer and its painted count.
  void ResetSketch();
  // Tweens the layer's alpha to 0 over `time`; touch off.
  void SketchClear(float time);
  // The first child's sprite mask shows the mask texture; its renderer is disabled.
  void SetMask();
  // At eraseCompleteProgress: the first success image fades in, onPaintCompleteStart,
  // and with clearWhenSusscess the layer fades out over clearTime, touch goes off
  // and onPaintComplete is raised clearTime later.
  void CheckCompleteScratch();

  engine::Texture2D* WorkingTexture() const override { return isMask ? maskTexture.get() : sketchTexture.get(); }

 protected:
  void Draw(engine::Vector2 p) override;

 private:
  void CreateSprite();
  std::shared_ptr<engine::Texture2D> Working() const { return isMask ? maskTexture : sketchTexture; }
};

}  // namespace Tavoli::Quilvara::Scripts::Common
