/*
 * Carries a bought sticker out of the bar by way of a drag proxy. SelectSticker hides the sticker,
 * gives its picture and size to the proxy and passes it the running press. The proxy's release
 * reaches OnProxyRelease, which looks for the target under it; hit or miss, the road ends in
 * PutBack. _picked links these steps and is emptied in PutBack, so a release with nothing carried
 * does nothing.
 */
#include "game/frame/sticker_bar/sticker_stage_demo.h"

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/transform_shortcuts.h"
#include "game/frame/key_sound.h"
#include "game/frame/sticker_bar/sticker_bar_parent.h"
#include "game/frame/ui_setter.h"
#include "module/input/input_manager.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

using engine::tween::Ease;
using Game::Quilvara::Scripts::Hair::Hair_Shape_Sticker;

namespace {
constexpr float kPopDuration = 0.5f;
constexpr float kJumpDuration = 0.3f;
}  // namespace

void StickerStageDemo::Start() {
  GameData* data = GameData::Instance();
  // Asks for the key, not the amount, so a stored count of 0 hearts is not topped up.
  if (!engine::PlayerPrefs::HasKey(data->key_heart)) data->SetHeart(startHearts);
  if (rewardDay >= 0 && data->GetAttendenceItemState(rewardDay) == 0) data->SetAttendenceItemState(rewardDay, 1);
  GameStage::Start();
  if (TouchDragObject* p = proxy.Get()) {
    // Read before a drag has moved the proxy; PutBack returns it to this spot.
    _parked = p->transform()->position();
    p->InitObject({}, [this](TouchDragObject*) { OnProxyRelease(); }, {}, TouchDragObject::EObjectType::NormalObject,
                  1.0f);
    p->SetEnabled(false);
  }
}

void StickerStageDemo::Update() {
  // The first call raises _frames to 1 and returns, the second raises it to 2 and goes on; from
  // then on _started ends the test.
  if (_started || ++_frames < 2) return;
  // The base scene starts no stage: this one starts itself once the panel's
  // anchoring has placed the panel (at the end of the first frame).
  _started = true;
  Init();
}

void StickerStageDemo::Init() {
  if (StickerBarParent* panel = stickerBar.Get()) panel->Show({});
}

void StickerStageDemo::SelectSticker(StickerBase* sticker) {
  GameStage::SelectSticker(sticker);
  auto* item = dynamic_cast<Hair_Shape_Sticker*>(sticker);
  TouchDragObject* p = proxy.Get();
  if (!item || !p) return;
  _picked = engine::Ref<Hair_Shape_Sticker>(item);
  // The sticker keeps its slot while inactive, so its position still gives the end of the jump
  // back.
  item->gameObject()->SetActive(false);
  auto* slot = p->GetComponent<engine::SpriteRenderer>();
  engine::Transform* icon = item->transform()->Find("Sprite");
  auto* iconSprite = icon ? icon->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (slot && iconSprite) slot->SetSprite(iconSprite->sprite());
  auto* input = Pavix::Module::Input::InputManager::Instance();
  engine::Vector3 at = input->GetInputWorldPosition();
  at.z = 0.0f;
  p->transform()->SetPosition(at);
  // lossyScale includes the parents' scales, so the proxy matches the sticker's size as long as
  // its own parents are unscaled.
  p->transform()->SetLocalScale(item->transform()->lossyScale());
  p->SetOriginScale(item->transform()->lossyScale());
  p->SetEnabled(true);
  input->SetTarget(p);
  input->SetTargetOffset({0, 0, 0});
  if (StickerBarParent* panel = stickerBar.Get()) panel->EnableInput(false);
}

void StickerStageDemo::OnProxyRelease() {
  TouchDragObject* p = proxy.Get();
  if (!p || !_picked) return;
  p->SetEnabled(false);
  engine::GameObject* doll = target.Get();
  auto* area = doll ? doll->GetComponent<engine::Collider2D>() : nullptr;
  const engine::Vector3 at = p->transform()->position();
  // Tests a single point, the proxy's position. A target without a collider counts as a miss.
  if (area && area->OverlapPoint({at.x, at.y})) {
    auto* slot = p->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* shown = targetSlot.Get(); shown && slot) shown->SetSprite(slot->sprite());
    PlayKeySound("eff_object_put_01");
    PutBack(true);
    return;
  }
  PlayKeySound("eff_object_put_01");
  // The stage may be gone when the jump ends, so the callback looks it up again instead of using
  // `this`.
  const engine::Ref<StickerStageDemo> self(this);
  engine::tween::Jump(p->transform(), _picked->transform()->position(), 1.0f, 1,
                      {.duration = kJumpDuration, .onComplete = [self] {
                         if (StickerStageDemo* stage = self.Get()) stage->PutBack(false);
                       }});
}

void StickerStageDemo::PutBack(bool pop) {
  if (TouchDragObject* p = proxy.Get()) p->transform()->SetPosition(_parked);
  Hair_Shape_Sticker* sticker = _picked.Get();
  _picked = {};
  if (!sticker) return;
  sticker->gameObject()->SetActive(true);
  const engine::Ref<StickerStageDemo> self(this);
  const engine::Ref<Hair_Shape_Sticker> back(sticker);
  // A jump back runs this at once; a pop runs it when the 0.5 s scaling ends, so the bar's input
  // stays off until the sticker has its full size.
  auto done = [self, back, pop] {
    StickerStageDemo* stage = self.Get();
    Hair_Shape_Sticker* s = back.Get();
    if (!stage || !s) return;
    s->Release();
    if (StickerBarParent* panel = stage->stickerBar.Get()) panel->EnableInput(true);
    if (!pop) UISetter::Ggulung(s->gameObject());
  };
  if (!pop) {
    done();
    return;
  }
  engine::Transform* t = sticker->transform();
  const engine::Vector3 scale = sticker->_originScale;
  t->SetLocalScale({0, 0, 0});
  engine::tween::Scale(t, scale, {.duration = kPopDuration, .ease = Ease::OutBack, .onComplete = done});
}

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
