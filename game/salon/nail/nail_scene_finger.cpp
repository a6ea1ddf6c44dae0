/*
 * Dresses one finger of the hand. Init finds the renderers, the mask and the polish layer below
 * "Nail" and gives finger and nail the look of the selected race; the setters then swap sprites
 * from the finger's atlas, change the polish template, attach parts or slide the ring into place.
 * Init has to come first, since the setters work through the references it fills.
 */
#include "game/salon/nail/nail_scene_finger.h"

#include <array>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/game_data.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Nail {

namespace {

using Tavoli::Quilvara::Scripts::Common::GameData;
using Tavoli::Quilvara::Scripts::Common::UISetter;

template <class T>
T* ChildComponent(engine::Transform* parent, const char* name) {
  engine::Transform* child = parent ? parent->Find(name) : nullptr;
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

std::string NailScene_Finger::RaceName() {
  static constexpr std::array<const char*, 3> kNames{"white", "asian", "black"};
  const int race = static_cast<int>(GameData::Instance()->selectRace);
  // The result ends the sprite names built in Init. A value outside 0 to 2 falls back to the first
  // name, so 3 gives "white".
  return race >= 0 && race < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(race)] : kNames[0];
}

void NailScene_Finger::Init(int idx) {
  _isThumb = idx == kThumb;
  _index = idx;
  _fingerSprite = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  engine::Transform* nail = transform()->Find("Nail");
  // Leaving here also skips the finger's own race sprite, which is set further down.
  if (!nail) {
    engine::LogError("GAME: finger " + name() + " has no \"Nail\"");
    return;
  }
  nailRoot = engine::Ref<engine::SpriteRenderer>(nail->gameObject()->GetComponent<engine::SpriteRenderer>());
  _nailMask = engine::Ref<engine::SpriteMask>(ChildComponent<engine::SpriteMask>(nail, "Mask"));
  _nailSticker = engine::Ref<engine::SpriteRenderer>(ChildComponent<engine::SpriteRenderer>(nail, "Sticker"));
  if (engine::Transform* parts = nail->Find("Parts")) _partsRoot = engine::Ref<engine::Transform>(parts);
  _ringSprite = engine::Ref<engine::SpriteRenderer>(ChildComponent<engine::SpriteRenderer>(nail, "Ring"));
  // The ring's resting place must be read before SetRing moves it; another Init during the slide
  // would take a passing position for the end.
  if (auto* ring = _ringSprite.Get()) _ringEndPos = ring->transform()->localPosition();

  const std::string race = RaceName();
  // The thumb has its own sprites: race 1 gives "nail_hand_finger_thumb_asian" there and
  // "nail_hand_finger_asian" on the other fingers. The brackets are needed because + binds tighter
  // than the choice.
  UISetter::SetSprite(_fingerSprite.Get(), atlas, (_isThumb ? "nail_hand_finger_thumb_" : "nail_hand_finger_") + race);
  SetNailSprite((_isThumb ? "nail_fingernail_thumb_" : "nail_fingernail_") + race);

  _nailScratch = engine::Ref<Scratch>(ChildComponent<Scratch>(nail, "Scratch"));
  if (Scratch* scratch = _nailScratch.Get()) {
    scratch->SketchInit();
    scratch->SketchStart();
  } else {
    engine::LogError("GAME: finger " + name() + " has no polish layer \"Nail/Scratch\"");
  }
}

void NailScene_Finger::SetNailSprite(const std::string& name) {
  UISetter::SetSprite(nailRoot.Get(), atlas, name);
  if (engine::SpriteMask* mask = _nailMask.Get()) {
    // Read back from the renderer after the change, so that the mask keeps the outline of the nail
    // or tip now shown.
    if (const engine::SpriteRenderer* nail = nailRoot.Get()) mask->SetSprite(nail->sprite());
  }
}

void NailScene_Finger::SetTip(const std::string& type) {
  SetNailSprite((_isThumb ? "nail_tip_thumb_" : "nail_tip_") + type);
}

void NailScene_Finger::ChagneScratchTexture(int idx) {
  Scratch* scratch = _nailScratch.Get();
  // A missing layer and a bad index share one message, and the current template stays.
  if (!scratch || idx < 0 || idx >= static_cast<int>(scratchTextures.size())) {
    engine::LogError("GAME: finger " + name() + " has no polish template " + std::to_string(idx));
    return;
  }
  scratch->sketchTexture = scratchTextures[static_cast<size_t>(idx)];
  scratch->ChangeSketexture();
}

void NailScene_Finger::SetSticker(const std::string& type) {
  UISetter::SetSprite(_nailSticker.Get(), atlas, "nail_nailsticker_" + type);
}

void NailScene_Finger::SetParts(engine::GameObject* obj, const std::string& stickerName) {
  if (!obj || !_partsRoot) return;
  obj->transform()->SetParent(_partsRoot.Get(), true);
  if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>()) {
    // The running count is the sorting order, so a later part is drawn over earlier ones: from a
    // count of 0 the first three get 0, 1 and 2. It also rises for an object without a renderer.
    renderer->SetSortingOrder(_partsCnt);
    UISetter::SetSprite(renderer, atlas, stickerName);
  }
  _partsCnt += 1;
}

void NailScene_Finger::SetRing(const std::string& type, std::function<void()> callback) {
  engine::SpriteRenderer* ring = _ringSprite.Get();
  if (!ring) {
    engine::LogError("GAME: finger " + name() + " has no \"Nail/Ring\"");
    // Called at once when there is no ring, so that a caller waiting for the slide can go on.
    if (callback) callback();
    return;
  }
  UISetter::SetSprite(ring, atlas, "nail_ring_" + type);
  // The slide starts at the nail's origin and ends at the place Init recorded.
  ring->transform()->SetLocalPosition({0, 0, 0});
  const engine::Ref<NailScene_Finger> self(this);
  engine::tween::LocalMove(ring->transform(), _ringEndPos,
                           {.duration = kRingSeconds,
                            .delay = kRingDelay,
                            .onStart = [self] {
                              if (NailScene_Finger* f = self.Get()) UISetter::SetActive(f->ringParticle.Get(), true);
                            },
                            .onComplete = [self, callback = std::move(callback)] {
                              // The finger may be destroyed while the tween is waiting or running,
                              // hence the reference instead of a plain `this`. In that case the
                              // callback is not called.
                              NailScene_Finger* f = self.Get();
                              if (!f) return;
                              UISetter::SetActive(f->ringParticle.Get(), false);
                              if (callback) callback();
                            }});
}

engine::SpriteRenderer* NailScene_Finger::Light() const {
  // Looked up on each call, so it does not depend on Init; null when the child or its renderer is
  // absent.
  engine::Transform* light = transform()->Find("Nail/Light");
  return light ? light->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace Game::Quilvara::Scripts::Nail
