/*
 * Carries a picked bar sticker through its round trip: PickOntoProxy puts its sprite on the one
 * shared proxy, DroppedOn decides where the release landed, JumpOnto flies the proxy to a point
 * such as one from BonePosition, and AfterPutOn parks it for the next pick. FirstStep has to run
 * first, because it fills the two proxy references the other methods read. The rest prepares the
 * princess, her slots and the reward bars. Absent scene objects are mostly logged or passed over,
 * so a stage goes on without them.
 */
#include "game/event/dress/dress_stage.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/sticker_bar/sticker_bar.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"

namespace Game::Quilvara::Scripts::Dress {

namespace {

using Tavoli::Quilvara::Scripts::Common::UISetter;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBar;
using Tavoli::Quilvara::Scripts::Common::StickerBar::StickerBarParent;
using engine::tween::Ease;

constexpr float kRewardMarkSeconds = 0.3f;

}  // namespace

std::string DressStage::CutName(const std::string& name, size_t cut) {
  // The size test comes first because substr throws when the start lies past the end; a name no
  // longer than `cut` gives an empty string. "item_dress_03(Clone)" with cut 5 becomes
  // "dress_03(Clone)" here and "dress_03" after the loop.
  std::string out = name.size() > cut ? name.substr(cut) : std::string();
  // The 7 is the length of "(Clone)". The search restarts at the front after each erase, so a name
  // cloned several times loses all its suffixes.
  for (size_t at = out.find("(Clone)"); at != std::string::npos; at = out.find("(Clone)")) out.erase(at, 7);
  return out;
}

std::string DressStage::ProxyItemName(size_t cut) const {
  const engine::SpriteRenderer* renderer = _selectItemMoveSprite.Get();
  const engine::Sprite* sprite = renderer ? renderer->sprite().get() : nullptr;
  // An empty result covers both a proxy without a sprite and a name used up by the cut, so callers
  // have to expect it.
  return sprite ? CutName(sprite->name(), cut) : std::string();
}

void DressStage::FirstStep() {
  PlayPrincess("idle_01", true);
  engine::Transform* proxy = transform()->Find(kSelectItem);
  auto* drag = proxy ? proxy->gameObject()->GetComponent<TouchDragObject>() : nullptr;
  if (!drag) engine::LogError("GAME: " + name() + " has no proxy \"" + kSelectItem + "\"");
  _selectItemMove = engine::Ref<TouchDragObject>(drag);
  ArmTool(drag, kTouchScale);
  _selectItemMoveSprite =
      engine::Ref<engine::SpriteRenderer>(drag ? drag->GetComponent<engine::SpriteRenderer>() : nullptr);
  // The step is scheduled even when the proxy was not found, so the stage still leaves step 0.
  DelayStep(1.0f, Bound([](MiniGameStage& stage) { stage.StartStep(1); }));
}

void DressStage::ApplyRewardBars(std::initializer_list<RewardBar> bars) {
  StickerBarParent* parent = stickerBar.Get();
  if (!parent) return;
  for (const RewardBar& reward : bars) {
    // A state of 0 or less counts as not earned and leaves the category's ordinary bar in place.
    if (GameData::Instance()->GetAttendenceItemState(reward.day) <= 0) continue;
    engine::Transform* found = parent->transform()->Find(reward.path);
    auto* bar = found ? found->gameObject()->GetComponent<StickerBar>() : nullptr;
    // The category is compared with the bar list before it is used as an index. A bad entry is
    // logged and skipped, and the remaining rewards are still applied.
    if (!bar || reward.category >= static_cast<int>(parent->stickerBar.size())) {
      engine::LogError("GAME: " + name() + " has no reward bar \"" + reward.path + "\"");
      continue;
    }
    parent->stickerBar[static_cast<size_t>(reward.category)] = engine::Ref<StickerBar>(bar);
    bar->rewardIdx = reward.day;
  }
}

bool DressStage::IsKind(const StickerBase* sticker, std::initializer_list<EStickerType> kinds) {
  return sticker && std::find(kinds.begin(), kinds.end(), sticker->stickerType) != kinds.end();
}

bool DressStage::PickedKind(std::initializer_list<EStickerType> kinds) const {
  return IsKind(_selectOriginSticker.Get(), kinds);
}

// Without a princess the method returns before the companion and popup get their race, so neither
// of them is initialised in that case.
DressStage::Character* DressStage::PlacePrincess(engine::Vector3 place, engine::Vector3 scale) {
  Character* princess = character.Get();
  if (!princess) {
    engine::LogError("GAME: " + name() + " has no princess");
    return nullptr;
  }
  princess->transform()->SetLocalPosition(place);
  princess->transform()->SetLocalScale(scale);
  const GameData::ERaceType race = GameData::Instance()->selectRace;
  if (auto* companion = tuffaloo.Get()) companion->Init(race);
  if (auto* popup = tuffalooPopup.Get()) popup->Init(race);
  return princess;
}

bool DressStage::DroppedOn(TouchDragObject* input, std::initializer_list<EStickerType> kinds, const char* prefix) {
  DropProxy(input);
  // A false result has two meanings. A sticker of another kind returns here without the jump back,
  // so the caller still has to deal with it; a right kind that missed has already been sent back
  // below.
  if (!PickedKind(kinds)) return false;
  if (HitByPrefix(input, prefix)) return true;
  ComebackSticker(input);
  return false;
}

void DressStage::PickOntoProxy(StickerBase* sticker) {
  PickSticker(sticker);
  // The sprite goes on before CarryProxy, because the collider is refitted there and has to match
  // the new picture, not the one from the previous pick.
  DressFromAtlas(_selectItemMoveSprite.Get(), sticker);
  if (auto* renderer = _selectItemMoveSprite.Get()) renderer->SetEnabled(true);
  CarryProxy(_selectItemMove.Get(), true);
}

int DressStage::SelectedCategory() const {
  const StickerBarParent* bar = stickerBar.Get();
  return bar ? bar->SelecIdx() : 0;
}

void DressStage::CountHit() {
  const int category = SelectedCategory();
  // The use is counted ahead of the reward checks, so ordinary stickers count too and a missing
  // mark cannot lose a hit.
  CountUse(category);
  Hair_Shape_Sticker* sticker = _selectOriginSticker.Get();
  if (!sticker || !sticker->rewardItem) return;
  if (auto* particle = sticker->rewardParticle.Get()) particle->SetActive(false);
  StickerBarParent* bar = stickerBar.Get();
  if (!bar || category < 0 || category >= static_cast<int>(bar->items.size()) || !bar->items[category]) return;
  engine::Transform* mark = bar->items[category]->transform()->Find("RewardMark");
  if (!mark) return;
  // The tween outlives this call by 0.3 s, so its callback holds a Ref and tests it; the mark may
  // be gone by then.
  const engine::Ref<engine::GameObject> markObject(mark->gameObject());
  // InBack first swells the mark slightly above its size and then pulls it down to zero. It is
  // switched off only at the end, or the shrinking would not be seen.
  engine::tween::Scale(mark, engine::Vector3{0, 0, 0},
                       {.duration = kRewardMarkSeconds, .ease = Ease::InBack, .onComplete = [markObject] {
                          if (auto* m = markObject.Get()) m->SetActive(false);
                        }});
}

// Null is a usable result here: Put, Empty and BonePosition each accept a null skeleton and do
// nothing or return the origin.
engine::SkeletonAnimation* DressStage::Body() const {
  Character* princess = character.Get();
  engine::SkeletonAnimation* spine = princess ? princess->spineBody.Get() : nullptr;
  if (!spine) engine::LogError("GAME: " + name() + " has no princess body");
  return spine;
}

engine::SkeletonAnimation* DressStage::Arm() const {
  Character* princess = character.Get();
  engine::SkeletonAnimation* spine = princess ? princess->spineArm.Get() : nullptr;
  if (!spine) engine::LogError("GAME: " + name() + " has no princess arm");
  return spine;
}

engine::Vector3 DressStage::BonePosition(engine::SkeletonAnimation* spine, const std::string& bone) {
  if (!spine) return {};
  engine::Transform* t = spine->transform();
  const engine::skeleton::Skeleton* skeleton = spine->Skeleton();
  const engine::skeleton::Bone* b = skeleton ? skeleton->FindBone(bone) : nullptr;
  if (!b) {
    engine::LogWarning("GAME: " + spine->gameObject()->name() + " has no bone \"" + bone + "\"");
    return t->position();
  }
  // Bone coordinates are relative to the skeleton object, so its transform is applied. A bone at
  // (2, 3) on an unrotated object at (10, 0) with scale 0.5 gives (11, 1.5). The z is then
  // flattened to 0, while the fallback above keeps the object's own z.
  engine::Vector3 at = t->TransformPoint({b->worldX, b->worldY, 0.0f});
  at.z = 0.0f;
  return at;
}

void DressStage::Empty(engine::SkeletonAnimation* spine, std::initializer_list<const char*> slots) {
  for (const char* slot : slots) Put(spine, slot, "");
}

void DressStage::Put(engine::SkeletonAnimation* spine, const std::string& slot, const std::string& attachment) {
  if (!spine) return;
  // A skeleton that has not been built yet has no slots to change, so it is built on demand before
  // the attachment is set.
  if (!spine->Skeleton()) spine->Initialize(false);
  if (auto* skeleton = spine->Skeleton()) skeleton->SetAttachment(slot, attachment);
}

void DressStage::JumpOnto(engine::Transform* t, engine::Vector3 target, engine::Vector3 scale, Action landed) {
  if (!t) {
    // With nothing to move, `landed` runs at once, inside this call, so a sequence waiting for the
    // landing does not stall.
    if (landed) landed();
    return;
  }
  engine::tween::Scale(t, scale, {.duration = kPutOnSeconds, .ease = Ease::Linear});
  // Both tweens last the same time, so the callback on the jump alone marks the end of the whole
  // put-on. The 1 is a single hop.
  engine::tween::Jump(t, target, kPutOnPower, 1,
                      {.duration = kPutOnSeconds, .ease = Ease::Linear, .onComplete = std::move(landed)});
}

void DressStage::AfterPutOn(engine::Vector3 scale) {
  TouchDragObject* proxy = _selectItemMove.Get();
  if (proxy) proxy->transform()->SetLocalScale(scale);
  ReturnAfterHit(proxy);
}

void DressStage::SlidePrincess(float dx, Action done) {
  Character* princess = character.Get();
  if (!princess) {
    if (done) done();
    return;
  }
  engine::Transform* t = princess->transform();
  // The target is worked out once, from her world x at the call: at 1.5 with dx -4 she goes to
  // -2.5. A second call during a slide would measure from wherever she is at that moment.
  engine::tween::MoveX(t, t->position().x + dx,
                       {.duration = kSlideSeconds, .ease = Ease::Linear, .onComplete = std::move(done)});
}

bool DressStage::PrincessCarries(const char* child) const {
  const Character* princess = character.Get();
  return princess && princess->transform()->Find(child) != nullptr;
}

bool DressStage::HangOnPrincess(const char* child) {
  Character* princess = character.Get();
  // A child already on her makes a repeated call do nothing, so false does not by itself mean an
  // error.
  if (!princess || PrincessCarries(child)) return false;
  engine::Transform* own = transform()->Find(child);
  if (!own) {
    engine::LogError("GAME: " + name() + " has no \"" + child + "\"");
    return false;
  }
  own->SetParent(princess->transform(), true);
  return true;
}

void DressStage::DressWithoutClothesStage() {
  Character* princess = character.Get();
  // "Dress_phase" under the princess is the sign that she has already been dressed. It guards the
  // Init below, which would otherwise be applied over that outfit.
  if (!princess || PrincessCarries(kDressPhase)) return;
  princess->Init(GameData::Instance()->selectRace, GameData::EBasicCostumeType::Dress, true);
  princess->isLongDress = true;
  Put(princess->spineBody.Get(), "princess_shadow", "");
  // The activation comes before the hand-over: once HangOnPrincess has moved the object under her,
  // this lookup among the stage's own children no longer finds it.
  if (engine::Transform* own = transform()->Find(kDressPhase)) own->gameObject()->SetActive(true);
  HangOnPrincess(kDressPhase);
}

}  // namespace Game::Quilvara::Scripts::Dress
