/*
 * Runs the painting cycle both makeup stages share. A layer is found under a face sprite, prepared
 * with a template, then armed on a pick with a colour and the tip of the carried proxy; while the
 * finger moves, its drawing flag and draw count drive the brush animation, the sound and the guide
 * circles, and the release compares the summed count with the stored one. Lookups by child name
 * give null for something absent, and PrepareLayer, ArmLayer and RevealWithCrossFade then do
 * nothing.
 */
#include "game/salon/makeup/makeup_stage.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/graphics/render_shortcuts.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"
#include "game/frame/util.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Game::Quilvara::Scripts::Makeup {

namespace {

using Tavoli::Quilvara::Scripts::Common::PlayKeySound;
using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::Util;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

// --- Guide circles ---

void MakeupStage::FindGuideCircles() {
  // Has to run before ShowGuideCircles, which places only the circles held here; an absent child
  // leaves an empty reference that is passed over there.
  _guideCircleL = engine::Ref<engine::GameObject>(Child(guideCircleRoot.Get(), "GuideCircle_0"));
  _guideCircleR = engine::Ref<engine::GameObject>(Child(guideCircleRoot.Get(), "GuideCircle_1"));
}

void MakeupStage::HideGuideCircles() { UISetter::SetActive(guideCircleRoot.Get(), false); }

void MakeupStage::ShowGuideCircles(engine::Vector3 left, std::optional<engine::Vector3> right) {
  UISetter::SetActive(guideCircleRoot.Get(), true);
  if (engine::GameObject* l = _guideCircleL.Get()) {
    l->SetActive(true);
    l->transform()->SetPosition(left);
  }
  if (engine::GameObject* r = _guideCircleR.Get()) {
    // Set both ways on every call: HideGuideCircles switches only the root, so a circle hidden for
    // a single part such as the lips would otherwise stay hidden for the next pair.
    r->SetActive(right.has_value());
    if (right) r->transform()->SetPosition(*right);
  }
}

// --- Layers ---

MakeupStage::Scratch* MakeupStage::Layer(engine::SpriteRenderer* sprite, const char* child) const {
  engine::GameObject* go = sprite ? Child(sprite->gameObject(), child) : nullptr;
  Scratch* layer = go ? go->GetComponent<Scratch>() : nullptr;
  // One message covers three causes: a null sprite, no such child, or a child without a Scratch
  // component.
  if (!layer) engine::LogError("GAME: " + name() + " finds no layer " + child + " on the princess");
  return layer;
}

// The order matters: `first` must be in place before the layer is prepared and started, and
// ChangeSketexture has to follow the second assignment so that AllDraw reveals `plain` and not
// `first`. Without `plain` nothing is revealed here.
void MakeupStage::PrepareLayer(Scratch* layer, const TexturePtr& first, const TexturePtr& plain) {
  if (!layer) return;
  if (first) layer->sketchTexture = first;
  layer->SketchInit();
  layer->SketchStart();
  if (!plain) return;
  layer->sketchTexture = plain;
  layer->ChangeSketexture();
  layer->AllDraw();
}

// A null colour, as TextureAt gives for a bad index, keeps the earlier template but still arms
// touch. A missing proxy or tip empties brushPosition, so no tip of an earlier brush is left
// behind.
void MakeupStage::ArmLayer(Scratch* layer, const TexturePtr& colour, TouchDragObject* proxy) const {
  if (!layer) return;
  if (colour) {
    layer->sketchTexture = colour;
    layer->ChangeSketexture();
  }
  layer->isTouchReady = true;
  engine::GameObject* tip = proxy ? Child(proxy->gameObject(), kBrushPosition) : nullptr;
  layer->brushPosition = engine::Ref<engine::GameObject>(tip);
}

void MakeupStage::RevealWithCrossFade(Scratch* layer) {
  if (!layer) return;
  auto* own = layer->GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* drawing = layer->GetSpriteRaenderer();
  // The snapshot is a copy: the working texture is about to show the whole line.
  if (own && layer->sketchTexture2) {
    Util* util = Util::Instance();
    own->SetEnabled(true);
    own->SetSprite(util->ToSprite(util->GetClone_1(layer->sketchTexture2, true), 100));
  }
  layer->AllDraw();
  // The explicit start values matter from the second stroke on: the earlier cross-fade left this
  // renderer at alpha 0, and the new snapshot has to begin at 1.
  if (own) engine::tween::Fade(own, 0.0f, {.duration = kCrossFadeSeconds, .fromValue = 1.0f});
  if (drawing) engine::tween::Fade(drawing, 1.0f, {.duration = kCrossFadeSeconds, .fromValue = 0.0f});
}

// Both sides are judged as one figure: counts of 4 and 3 with a null third entry give 7.
int MakeupStage::DrawCount(const std::vector<Scratch*>& layers) {
  int sum = 0;
  for (const Scratch* layer : layers)
    if (layer) sum += layer->drawCount;
  return sum;
}

bool MakeupStage::ReleaseLayers(const std::vector<Scratch*>& layers, int& drawCount, int slot) {
  // The vector is rebuilt because a vector of Scratch pointers does not convert to one of
  // SketchLayer pointers, though each pointer does.
  return ReleasePainting(std::vector<SketchLayer*>(layers.begin(), layers.end()), drawCount, slot);
}

bool MakeupStage::AnyDrawing(const std::vector<Scratch*>& layers) {
  for (const Scratch* layer : layers)
    if (layer && layer->isDrawing) return true;
  return false;
}

// --- Proxies and brushes ---

MakeupStage::TouchDragObject* MakeupStage::ArmProxy(const char* child) {
  engine::GameObject* go = Child(gameObject(), child);
  auto* proxy = go ? go->GetComponent<TouchDragObject>() : nullptr;
  if (!proxy) {
    engine::LogError("GAME: " + name() + " has no proxy " + child);
    return nullptr;
  }
  ArmTool(proxy, kTouchScale);
  return proxy;
}

void MakeupStage::CarryBrush(TouchDragObject* proxy) {
  CarryProxy(proxy);
  PlayKeySound(kPickSound);
}

engine::GameObject* MakeupStage::BrushEffect(int index, TouchDragObject* proxy) {
  engine::GameObject* tip = proxy ? Child(proxy->gameObject(), kBrushPosition) : nullptr;
  // Made at the tip first and parented afterwards, so that it travels with the brush. Without a
  // tip it appears at the origin and stays unparented.
  engine::GameObject* effect = PlayEffect(index, tip ? tip->transform()->position() : engine::Vector3{});
  if (effect && tip) effect->transform()->SetParent(tip->transform(), true);
  return effect;
}

void MakeupStage::DestroyEffect(engine::Ref<engine::GameObject>& effect) {
  if (engine::GameObject* go = effect.Get()) engine::Destroy(go);
  // Emptying the caller's reference makes a second call harmless.
  effect = {};
}

void MakeupStage::PaintFrame(bool drawing, int count, int stored, engine::SkeletonAnimation* brush,
                             const std::string& sound) {
  if (!drawing) {
    PlayIfOther(brush, "idle_01");
    return;
  }
  // Drawing alone does not hide the circles: with 12 stored they stay at a count of 12 and go at
  // 13.
  if (count != stored) HideGuideCircles();
  PlayIfOther(brush, "idle_02");
  PlayOnce(sound);
}

// The left layer wins when both draw. The flags are only raised, never cleared, so the caller has
// to reset them before asking again.
bool MakeupStage::FirstDrawing(const Scratch* l, const Scratch* r, bool& left, bool& right) {
  if (l && l->isDrawing) return left = true;
  if (r && r->isDrawing) return right = true;
  return false;
}

void MakeupStage::PlayIfOther(engine::SkeletonAnimation* spine, const std::string& name) {
  if (!spine || !spine->AnimationState()) return;
  auto current = spine->AnimationState()->GetCurrent(0);
  // PaintFrame asks for the same animation frame after frame; setting it anew each time would keep
  // restarting the loop. Only track 0 is looked at.
  if (current && current->AnimationName() == name) return;
  UISetter::SetAnimation(spine, name, true);
}

void MakeupStage::PlayOnce(const std::string& key) {
  auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension();
  if (ext && !ext->IsPlaying(key)) ext->Play(key);
}

MakeupStage::TexturePtr MakeupStage::TextureAt(const std::vector<TexturePtr>& list, int index,
                                               const char* what) const {
  // The sign is checked before the cast to size_t, so -1 cannot turn into a huge index. An empty
  // entry counts as missing too.
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) {
    engine::LogError("GAME: " + name() + " has no " + what + " " + std::to_string(index));
    return nullptr;
  }
  return list[static_cast<size_t>(index)];
}

int MakeupStage::SelectedCategory() const {
  const auto* bar = stickerBar.Get();
  return bar ? bar->SelecIdx() : -1;
}

// The cut comes first, then every "(Clone)" goes: "Item_12(Clone)" with a cut of 5 becomes
// "12(Clone)" and then "12". A name no longer than the cut gives an empty string.
std::string MakeupStage::CutName(const std::string& name, size_t cut) {
  std::string out = name.size() > cut ? name.substr(cut) : std::string();
  for (size_t at; (at = out.find("(Clone)")) != std::string::npos;) out.erase(at, 7);
  return out;
}

}  // namespace Game::Quilvara::Scripts::Makeup
