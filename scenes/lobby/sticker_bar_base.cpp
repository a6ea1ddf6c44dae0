/*
 * Lays out the rows of the shop's item bar and stands between their boxes and the shop panel.
 * Refreshes and highlights fan out from here to each row, while presses and clicks come back
 * through the callbacks handed over in Init. Prices and purchases stay with the panel.
 */
#include "scenes/lobby/sticker_bar_base.h"

#include "engine/core/bind_to.h"
#include "engine/tween/tween_manager.h"
#include "scenes/lobby/temp_reward_scene.h"

namespace Game::Quilvara::Reward {

namespace {
// Equals the time a box takes to shrink in its animated refresh, so the new highlight arrives
// about when the boxes are at scale 0.
constexpr float kCenterDelay = 0.3f;
}  // namespace

void StickerBarBase::Start() { Init(); }

// Start and Refresh both call this, and whichever comes first does the work. An empty slot in sets
// is skipped but still counts in i: with a gap of 10.4, Horizontal row 1 sits at x = 10.4 - 5.13 =
// 5.27 whether or not row 0 exists.
void StickerBarBase::Init() {
  if (_initialized) return;
  _initialized = true;
  for (size_t i = 0; i < sets.size(); ++i) {
    StickerSetBase* row = sets[i].Get();
    if (!row) continue;
    const float fi = static_cast<float>(i);
    row->SetIndex(static_cast<int>(i));
    row->SetDirection(direction);
    row->SetActionOnPress(engine::BindTo(this, [this](StickerBase*) { SnapAll(); }));
    row->Init(direction == Direction::Horizontal ? engine::Vector3{gap * fi - 5.13f, 0.26f, 0.0f}
                                                 : engine::Vector3{0.065f, -gap * fi, 0.0f},
              engine::BindTo(this, [this](int index, StickerBase* box) { OnClick(index, box); }));
  }
}

void StickerBarBase::SnapAll() {
  for (const engine::Ref<StickerSetBase>& ref : sets)
    if (StickerSetBase* row = ref.Get()) row->SetStickersPosition();
}

void StickerBarBase::Refresh(int category, const std::vector<int>& prices, const std::vector<int>& selected,
                             bool useEffect) {
  Init();
  // The cast turns a negative category into a huge number, so one test covers both ends. Outside
  // the range the highlight is left alone, yet the rows are still refreshed.
  if (static_cast<size_t>(category) < selected.size()) SetSelected(selected[category], useEffect);
  for (const engine::Ref<StickerSetBase>& ref : sets)
    if (StickerSetBase* row = ref.Get()) row->Refresh(category, prices, selected, useEffect);
}

void StickerBarBase::SetSelected(int variant, bool isCenter) {
  engine::tween::Tweens().DelayedCall(isCenter ? kCenterDelay : 0.0f, engine::BindTo(this, [this, variant] {
                                        for (const engine::Ref<StickerSetBase>& ref : sets)
                                          if (StickerSetBase* row = ref.Get()) row->SetSelected(variant);
                                      }));
}

// The modulo folds a box index onto its variant: with six variants, index 8 gives 2. The priced
// path returns without moving the highlight, leaving the outcome to TryBuy.
void StickerBarBase::OnClick(int index, StickerBase* box) {
  TempRewardScene* panel = _tempRewardScene.Get();
  if (!panel) return;
  const int variant = index % kVariantCount;
  if (panel->GetPrice(variant) > 0) {
    panel->TryBuy(variant, box);
    return;
  }
  SetSelected(variant, false);
  panel->SelectItem(variant);
}

// A box whose _userInput is empty, because it has no touch target or its Awake has not run, is
// passed over.
void StickerBarBase::EnableInput(bool enable) {
  for (const engine::Ref<StickerSetBase>& ref : sets)
    if (StickerSetBase* row = ref.Get())
      for (const engine::Ref<StickerBase>& b : row->GetStickers())
        if (StickerBase* box = b.Get())
          if (auto* input = box->_userInput.Get()) input->SetEnabled(enable);
}

}  // namespace Game::Quilvara::Reward
