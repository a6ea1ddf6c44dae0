// Dropdown: shows the chosen one of its options and, when clicked, a list of
// all of them to choose from.
//
// `templateRect` is a hidden object holding the list's look: somewhere inside
// it an item with a Toggle, a Text (and optionally an Image) for one option.
// Show copies the template next to it on a canvas drawn above the rest, with
// one item per option stacked downward (the current one's toggle on), and puts
// a transparent full-screen blocker under it; choosing an item sets `value`,
// a press on the blocker only closes the list. `value` is clamped to the
// options; onValueChanged runs when it changes (not for SetValueWithoutNotify).
// RefreshShownValue puts the chosen option's text and image on the caption.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_codecs.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Image;
class RectTransform;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  Ref<RectTransform> templateRect;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;
  Ref<Image> itemImage;
  std::vector<OptionData> options;
  Event<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& more);
  void ClearOptions();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }

  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  void FillList(GameObject* list);
  void MakeBlocker();
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine::ui

// Options in scene data: ["text", ...] or [{"text": "...", "image": "Sprites/x"}, ...].
template <>
struct engine::FieldCodec<engine::ui::Dropdown::OptionData> {
  static void Read(engine::ui::Dropdown::OptionData& o, const Json& j, FieldLoader& ctx) {
    if (j.is_string()) { o.text = j.get<std::string>(); return; }
    if (!j.is_object()) return;
    o.text = j.value("text", o.text);
    if (j.contains("image")) FieldCodec<std::shared_ptr<Sprite>>::Read(o.image, j["image"], ctx);
  }
  static void Copy(engine::ui::Dropdown::OptionData& d, const engine::ui::Dropdown::OptionData& s, const CloneMap&) { d = s; }
};
