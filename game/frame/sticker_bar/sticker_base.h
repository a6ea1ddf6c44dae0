// StickerBase: one sticker of a sticker bar. It never leaves its slot while
// dragged; it reports press, each vertical pointer step and release to the row
// that holds it (StickerSet), and shows its price tag while not bought.
//
// `index` and `stickerType` make the bought-item key; `price` is in hearts (0
// free). The row wires the three callbacks and writes the price text; the
// panel sets `isBuy` and calls SetProduct. Stickers never pulse. Main thread.
#pragma once

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/world_text.h"
#include "game/frame/game_data.h"
#include "game/frame/sticker_bar/tool_base.h"

namespace Tavoli::Quilvara::Scripts::Common::StickerBar {

class StickerBase : public ToolBase {
 public:
  StickerBase();

  std::function<void(float)> _actionOnDrag;
  engine::Vector3 _originalLocalPosition{};
  std::function<void(StickerBase*)> _actionOnPress;
  std::function<void()> _actionOnRelease;
  engine::Vector3 _positionBefore{};
  int index = 0;
  GameData::EStickerType stickerType = GameData::EStickerType::HairShape;
  engine::Ref<engine::GameObject> product;
  engine::Ref<engine::GameObject> tagOn;
  engine::Ref<engine::GameObject> tagOff;
  int price = 0;
  engine::Ref<engine::ui::WorldText> priceText;
  bool isBuy = false;
  bool isEnableBuy = false;

  void SetOnDragListener(std::function<void(float)> onDrag);
  void SetActionOnPress(std::function<void(StickerBase*)> action);
  void SetActionOnRelease(std::function<void()> action);

  // The tool's press, the pointer kept, then _actionOnPress(this).
  void OnPress(UserInput* input) override;
  // Back in the slot; _actionOnDrag with the pointer's vertical step.
  void OnDrag(UserInput* input) override;
  // The tool's release, then _actionOnRelease().
  void OnRelease(UserInput* input) override;
  // Stickers never pulse.
  void SetNontouch(bool isSetting) override;

  // The slot and the local position.
  void SetLocalPosition(engine::Vector3 position);
  void ResetDelta();
  // priceText shows `price` as a decimal number.
  void SetPrice();
  // isEnableBuy = enableBuy; `product` shown exactly while not bought; tagOn
  // shown, tagOff hidden, a white price, whatever enableBuy is.
  void SetProduct(bool enableBuy);
};

}  // namespace Tavoli::Quilvara::Scripts::Common::StickerBar
