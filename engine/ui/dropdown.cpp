/*
 * Keeps the chosen index and its caption in step, and builds the option list afresh each time it
 * opens. A click leads to Show, which makes the blocker, copies the template and fills the copy
 * with items; choosing an item sets the value and then hides the list. Hide destroys both
 * temporary objects, and the Ref to the list doubles as the expanded state.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {
namespace {

constexpr int kListSortingOrder = 30000;

void DrawAbove(GameObject* go, int order) {
  auto* c = go->AddComponent<Canvas>();
  c->overrideSorting = true;
  c->SetSortingOrder(order);
}

}  // namespace

void Dropdown::Start() {
  if (RectTransform* t = templateRect.Get()) t->gameObject()->SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // Closing first keeps a list and blocker from staying on screen after their dropdown is
  // disabled.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Set(int v, bool notify) {
  // With three options a request for 7 becomes 2. The empty case is split off because clamp needs
  // its upper bound not to be below the lower one.
  v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  const bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  // The value and caption are already updated, so listeners read the new state.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // `options` is public and can shrink without the value being clamped, so the index is checked
  // again; out of range gives an empty caption and a disabled image.
  const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
  if (Text* t = captionText.Get()) t->SetText(o ? o->text : std::string());
  if (Image* i = captionImage.Get()) {
    i->SetSprite(o ? o->image : nullptr);
    i->SetEnabled(o && o->image);
  }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left && isActiveAndEnabled() && IsInteractable()) Show();
}

void Dropdown::Show() {
  RectTransform* tpl = templateRect.Get();
  // The expanded check keeps a second click from stacking another list and losing the Ref to the
  // first.
  if (!tpl || IsExpanded() || !isActiveAndEnabled()) return;
  MakeBlocker();
  GameObject* list = Instantiate(tpl->gameObject(), tpl->parent(), false);
  list->SetName("Dropdown List");
  list->SetActive(true);
  DrawAbove(list, kListSortingOrder);
  list_ = Ref<GameObject>(list);
  FillList(list);
}

void Dropdown::FillList(GameObject* list) {
  Toggle* itemTemplate = list->GetComponentInChildren<Toggle>(true);
  auto* itemRect = itemTemplate ? dynamic_cast<RectTransform*>(itemTemplate->transform()) : nullptr;
  if (!itemRect || !itemRect->parent()) return;
  Transform* content = itemRect->parent();
  const float step = itemRect->rect().height;
  const Vector2 first = itemRect->anchoredPosition();
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = Instantiate(itemRect->gameObject(), content, false);
    item->SetName("Item " + std::to_string(i) + ": " + options[i].text);
    item->SetActive(true);
    // Items go downward from the template item's place: with a first y of -10 and a step of 20,
    // item 2 sits at -50.
    static_cast<RectTransform*>(item->transform())->SetAnchoredPosition({first.x, first.y - step * static_cast<float>(i)});
    if (Text* t = item->GetComponentInChildren<Text>(true)) t->SetText(options[i].text);
    if (Image* img = itemImage ? item->GetComponentInChildren<Image>(true) : nullptr; img && options[i].image) img->SetSprite(options[i].image);
    Toggle* toggle = item->GetComponent<Toggle>();
    // The toggle is set quietly and before the listener is attached, so building the list chooses
    // nothing.
    toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
    const int index = static_cast<int>(i);
    // The new toggle state is ignored: pressing the current option switches its toggle off, yet
    // still means choosing it and closing the list.
    toggle->onValueChanged.AddListener([this, index](bool) {
      SetValue(index);
      Hide();
    }, this);
  }
  // The pattern item is hidden only after the copies are made from it, and it is the list's own
  // copy, not the template's.
  itemRect->gameObject()->SetActive(false);
  if (auto* c = dynamic_cast<RectTransform*>(content)) {
    const Vector2 size = c->sizeDelta();
    // The content grows to hold every item: five options with a step of 20 make 100.
    c->SetSizeDelta({size.x, step * static_cast<float>(options.size())});
  }
}

void Dropdown::MakeBlocker() {
  Canvas* root = GetComponentInParent<Canvas>();
  if (!root) return;
  // The blocker hangs from the root canvas so that it spans the whole of it, even when the
  // dropdown sits in a small nested canvas.
  root = root->rootCanvas();
  GameObject* go = GameObject::Create("Blocker");
  go->ReplaceTransform(std::make_unique<RectTransform>());
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetParent(root->transform(), false);
  rt->SetAnchorMin({0, 0});
  // Anchors at opposite corners with a zero size delta stretch the rectangle over its parent,
  // whatever size that has.
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  // One below the list, 29999 against 30000, so that presses on items reach the items and the rest
  // land on the blocker.
  DrawAbove(go, kListSortingOrder - 1);
  // The image is invisible but gives raycasts a graphic to hit, which the button needs.
  go->AddComponent<Image>()->SetColor(Color::Clear());
  go->AddComponent<Button>()->onClick.AddListener([this] { Hide(); }, this);
  blocker_ = Ref<GameObject>(go);
}

void Dropdown::Hide() {
  if (GameObject* l = list_.Get()) Destroy(l);
  if (GameObject* b = blocker_.Get()) Destroy(b);
  // Clearing the Refs makes IsExpanded false at once and turns a repeated Hide into a no-op.
  list_.Reset();
  blocker_.Reset();
}

}  // namespace engine::ui
