// NailScene_Finger: one finger of the nail salon's hand. Its own renderer draws
// the finger; its child "Nail" is the nail, with the children "Mask" (a sprite
// mask that always shows the nail's shape, so polish and sticker stay inside),
// "Sticker", "Parts", "Ring", "Scratch" (the polish layer) and "Light".
//
// Init(idx) builds the finger once for the whole visit: the race's finger and
// nail sprites ("nail_hand_finger_" / "nail_fingernail_" + race, the thumb's
// "..._thumb_" forms at index 4) and the polish layer prepared. What the stages
// put on the nail stays until the scene is left. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/frame/scratch.h"

namespace Game::Quilvara::Scripts::Nail {

class NailScene_Finger : public engine::Component {
 public:
  using Scratch = Tavoli::Quilvara::Scripts::Common::Scratch;

  static constexpr int kThumb = 4;
  // The ring's wait before it slides on, and the slide.
  static constexpr float kRingDelay = 0.2f;
  static constexpr float kRingSeconds = 0.5f;

  // --- Scene data ---
  std::shared_ptr<engine::SpriteAtlas> atlas;                    // the nail sprites
  engine::Ref<engine::SpriteRenderer> nailRoot;                  // "Nail" (found in Init)
  engine::Ref<engine::SpriteRenderer> guide;                     // "Guide_" + index, with a box collider
  std::vector<std::shared_ptr<engine::Texture2D>> scratchTextures;  // polish templates by polish index
  engine::Ref<engine::SpriteRenderer> ringGuide;                 // "RingGuide_" + index
  engine::Ref<engine::GameObject> particle;                      // sparkle while tips can be dropped
  engine::Ref<engine::GameObject> ringParticle;                  // on while a ring slides on

  // --- Found in Init ---
  engine::Ref<engine::SpriteRenderer> _fingerSprite;
  engine::Ref<engine::SpriteRenderer> _nailSticker;
  engine::Ref<engine::SpriteMask> _nailMask;
  bool _isThumb = false;
  engine::Ref<engine::Transform> _partsRoot;
  int _partsCnt = 0;
  engine::Ref<engine::SpriteRenderer> _ringSprite;
  engine::Vector3 _ringEndPos{};
  int _index = 0;
  engine::Ref<Scratch> _nailScratch;

  void Init(int idx);
  // The nail and its mask show the tip "nail_tip_" + type ("nail_tip_thumb_" + type on the thumb).
  void SetTip(const std::string& type);
  Scratch* GetScratch() const { return _nailScratch.Get(); }
  // The polish layer's template becomes scratchTextures[idx]; what is painted stays.
  void ChagneScratchTexture(int idx);
  // The nail sticker shows "nail_nailsticker_" + type.
  void SetSticker(const std::string& type);
  // `obj` goes under "Parts" (its world place kept), drawn above the parts before it.
  void SetParts(engine::GameObject* obj, const std::string& stickerName);
  // The ring "nail_ring_" + type slides from the nail's centre to its place; then `callback`.
  void SetRing(const std::string& type, std::function<void()> callback = {});

  // The "Nail/Light" renderer (null when the scene data has none).
  engine::SpriteRenderer* Light() const;
  // "white", "asian" or "black" for the race chosen.
  static std::string RaceName();

 private:
  void SetNailSprite(const std::string& name);
};

}  // namespace Game::Quilvara::Scripts::Nail
