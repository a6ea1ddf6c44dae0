// Scratch: the scratch-reveal layer. A hidden template is revealed where the
// finger (or a tool tip) passes, and the revealed share of the template's pixels
// of non-zero alpha counts towards completion (the stroke engine: SketchLayer).
//
// SketchInit copies the template into the working texture `sketchTexture2`
// (starting all (1, 1, 1, 0), invisible), resizes a copy of the brush and shows
// the working texture on the first child's sprite renderer; SketchStart turns
// touch on. A stamp copies the template into every working pixel it touches
// that differs; in scratch mode (`isScratch`) each such pixel of non-zero alpha
// adds one to the revealed count. Outside scratch mode the template's alpha is
// inverted (strokes show its transparent area) and EraseProgress reads 1.
//
// After each stamped move (with `clearWhenSusscess`) the progress is checked:
// at `eraseCompleteProgress` the success images fade in, 0.5 s later the others
// fade out, touch goes off and onPaintComplete is raised once; strokes then do
// nothing until SketchStart.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "game/frame/sketch_layer.h"

namespace Tavoli::Quilvara::Scripts::Common {

class Scratch : public SketchLayer {
 public:
  std::shared_ptr<engine::Texture2D> sketchTexture2;  // the working texture
  bool isScratch = true;
  std::vector<engine::Ref<engine::SpriteRenderer>> fadeInSuccessImgList;
  std::vector<engine::Ref<engine::SpriteRenderer>> fadeOutSuccessImgList;

  void SketchInit();
  // Re-reads the template after a caller swapped `sketchTexture` for one of the
  // same size; the working pixels, counts and layer stay. Another size is
  // refused with a log line.
  void ChangeSketexture();
  // Re-reads the template and its size and empties the working pixels (the
  // texture is not written); the revealed count is kept. Another size than the
  // working texture's is refused with a log line.
  void SketchImageChange();
  // The whole template at once (counts unchanged).
  void AllDraw();
  // The template one pixel a frame in index order, uploading every step.
  engine::Routine CAllDraw();
  // Tweens the layer's alpha to 1 over `time`; touch off.
  void SketchClear(float time);
  // Sets the layer's alpha to 0 and tweens it to 1 over `time`; touch off.
  void SketchFade(float time);
  // The first child's sprite mask shows the working texture; its renderer is disabled.
  void SetMask();
  engine::SpriteRenderer* GetSpriteRaenderer() const { return _sketchRenderer.Get(); }

 protected:
  void Draw(engine::Vector2 p) override;
  engine::Texture2D* WorkingTexture() const override { return sketchTexture2.get(); }
  void AfterMove() override;

 private:
  void CheckCompleteScratch();
  void CreateSprite();
  // `sketchTexture` has the layer's size (else logged).
  bool SameSizeTemplate(const char* what) const;
};

}  // namespace Tavoli::Quilvara::Scripts::Common
