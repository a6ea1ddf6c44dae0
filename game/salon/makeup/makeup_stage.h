// MakeupStage: what the two stages of the makeup table share on top of the
// mini-game pattern: the two guide circles that point at the part to paint,
// the scratch layers on the princess's face (found by child name under her face
// sprites, prepared with a template and revealed in the race's plain look), the
// brushes' carry and their brush effects, and the cross-fade that completes a
// whole liner or brow line after any stroke.
//
// Proxies are parked at (-12, 0, 0) and carried by the finger that picked the
// sticker; press and drag do nothing, CheckChange is empty. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/frame/scratch.h"
#include "game/salon/common/mini_game_stage.h"

namespace Game::Quilvara::Scripts::Makeup {

class MakeupStage : public MiniGame::MiniGameStage {
 public:
  using Scratch = Tavoli::Quilvara::Scripts::Common::Scratch;
  using TexturePtr = std::shared_ptr<engine::Texture2D>;

  // The proxies' child the layers paint under.
  static constexpr const char* kBrushPosition = "BrushPosition";
  // Sounds of every pick and every counted use.
  static constexpr const char* kPickSound = "makeup_particle_02";
  static constexpr const char* kUsedSound = "makeup_particle_03";
  // The cross-fade of a completed liner or brow line.
  static constexpr float kCrossFadeSeconds = 1.0f;

  engine::Ref<engine::GameObject> guideCircleRoot;  // holds "GuideCircle_0" and "GuideCircle_1"
  engine::Ref<engine::GameObject> _guideCircleL;
  engine::Ref<engine::GameObject> _guideCircleR;

  void CheckChange() override {}

  // --- Guide circles ---
  void FindGuideCircles();
  void HideGuideCircles();
  // The root and the left circle shown at `left`; the right one at `right`, or
  // hidden without it.
  void ShowGuideCircles(engine::Vector3 left, std::optional<engine::Vector3> right);

  // --- Layers ---
  // The Scratch on the child `child` of a face sprite (null, logged, when absent).
  Scratch* Layer(engine::SpriteRenderer* sprite, const char* child) const;
  // Prepared (SketchInit) and started with `first` as template (null: the one
  // it carries); then, with `plain`, its template becomes `plain` revealed whole.
  static void PrepareLayer(Scratch* layer, const TexturePtr& first, const TexturePtr& plain);
  // Ready for the brush: the template `colour` (what is painted stays), touch
  // armed, strokes at the proxy's tip.
  void ArmLayer(Scratch* layer, const TexturePtr& colour, TouchDragObject* proxy) const;
  // The layer's own renderer shows what is painted now and fades out while the
  // whole template, revealed at once, fades in (1 s each).
  static void RevealWithCrossFade(Scratch* layer);
  static int DrawCount(const std::vector<Scratch*>& layers);
  // ReleasePainting over scratch layers: off touch, a changed sum counted in `slot`.
  bool ReleaseLayers(const std::vector<Scratch*>& layers, int& drawCount, int slot);
  static bool AnyDrawing(const std::vector<Scratch*>& layers);

  // --- Proxies and brushes ---
  // A proxy child of this stage by name, armed with this stage's callbacks.
  TouchDragObject* ArmProxy(const char* child);
  // The common end of a pick: the proxy carried by the finger, the pick sound.
  void CarryBrush(TouchDragObject* proxy);
  // particleList[index] made under the proxy's tip (null when absent).
  engine::GameObject* BrushEffect(int index, TouchDragObject* proxy);
  static void DestroyEffect(engine::Ref<engine::GameObject>& effect);
  // One frame of a carried painting tool: not drawing, the brush back to
  // "idle_01"; drawing, the circles hidden once the count moved from `stored`,
  // the brush on "idle_02" and `sound` unless it is playing. No brush: only the
  // drawing part.
  void PaintFrame(bool drawing, int count, int stored, engine::SkeletonAnimation* brush, const std::string& sound);
  // The left layer drawing (flagging `left`), else the right one (flagging `right`).
  static bool FirstDrawing(const Scratch* l, const Scratch* r, bool& left, bool& right);
  // The skeleton plays `name` looping unless it already does.
  static void PlayIfOther(engine::SkeletonAnimation* spine, const std::string& name);
  // The sound unless it is playing.
  static void PlayOnce(const std::string& key);
  // A texture of a list by index (null, logged, when out of range).
  TexturePtr TextureAt(const std::vector<TexturePtr>& list, int index, const char* what) const;
  // The bar's selected category (-1 without a bar).
  int SelectedCategory() const;
  // `name` without its first `cut` characters and without "(Clone)".
  static std::string CutName(const std::string& name, size_t cut);
};

}  // namespace Game::Quilvara::Scripts::Makeup
