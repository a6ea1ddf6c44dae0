// Image4Button: four picture choices; a click on one shows only its dim and
// check and reports its index through onClickButton. Supports the exit button
// only among the slot operations.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "module/popup/popup_base.h"

namespace Pavix::Module::Popup {

// One choice: its plain button, the dim over the chosen picture and its check mark.
struct ImageButton {
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Image> dim;
  engine::Ref<engine::ui::Image> check;
};

class Image4Button : public PopupBase {
 public:
  std::vector<ImageButton> imageButtons;
  std::function<void(int)> onClickButton;

  // The base's start hook, then each choice's click wired to OnClickImageButton.
  void Start() override;
  void SetExitButton(PopupCallback callback) override;
  void OnClickImageButton(int index);
};

}  // namespace Pavix::Module::Popup

// A choice in scene data: {"button": path, "dim": path, "check": path}.
template <>
struct engine::FieldCodec<Pavix::Module::Popup::ImageButton> {
  static void Read(Pavix::Module::Popup::ImageButton& o, const Json& j, FieldLoader& ctx) {
    if (!j.is_object()) return;
    if (auto it = j.find("button"); it != j.end()) FieldCodec<decltype(o.button)>::Read(o.button, *it, ctx);
    if (auto it = j.find("dim"); it != j.end()) FieldCodec<decltype(o.dim)>::Read(o.dim, *it, ctx);
    if (auto it = j.find("check"); it != j.end()) FieldCodec<decltype(o.check)>::Read(o.check, *it, ctx);
  }
  static void Copy(Pavix::Module::Popup::ImageButton& d, const Pavix::Module::Popup::ImageButton& s, const CloneMap& map) {
    FieldCodec<decltype(d.button)>::Copy(d.button, s.button, map);
    FieldCodec<decltype(d.dim)>::Copy(d.dim, s.dim, map);
    FieldCodec<decltype(d.check)>::Copy(d.check, s.check, map);
  }
};
