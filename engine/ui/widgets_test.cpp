/*
 * Drives the widgets through posted input and whole engine frames, then checks their values, the
 * events they raised and the rectangles they moved. Each test builds its widget from parts under
 * the fixture's canvas, where the origin is the screen centre and a rectangle's x and y give its
 * lower left corner. Child rectangles are measured from the centre of their parent. Input helpers
 * run frames themselves, so the order of calls in a test is also the order of frames.
 */
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class Ui_Widgets : public testing_support::UiFixture {
 protected:
  // The base set-up must come first, because it creates the engine that input() reads from.
  void SetUp() override {
    UiFixture::SetUp();
    input().Post(InputEvent::MousePresent(true));
  }
  // Adds an Image before the widget so that the object has a graphic for the pointer to hit.
  template <class W>
  W* Widget(const std::string& name, Rect r, Transform* parent = nullptr) {
    RectTransform* rt = Ui(name, r, parent);
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<W>();
  }
  // Press and release fall in two separate frames, since each helper runs one.
  void Click(Vector2 p) { MouseDown(p); MouseUp(p); }
  // The key is held for one full frame and released in the next, so a widget sees both changes.
  void Key(KeyCode k) {
    input().Post(InputEvent::KeyEvent(k, true));
    Frame();
    input().Post(InputEvent::KeyEvent(k, false));
    Frame();
  }
};

// Blocks the button in three ways, one at a time: its own flag, a CanvasGroup, and being disabled.
// The count has to stay at 1 through all of them and reach 2 only after the last press and
// release.
TEST_F(Ui_Widgets, ButtonClicksOnlyWhenEnabledAndInteractable) {
  auto* button = Widget<Button>("Button", {0, 0, 50, 30});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Click({10, 10});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  Click({10, 10});
  // The button's own flag is restored first, so that the group alone blocks the next click.
  button->SetInteractable(true);
  button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Click({10, 10});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsInteractable());
  button->gameObject()->GetComponent<CanvasGroup>()->interactable = true;
  button->SetEnabled(false);
  Click({10, 10});
  EXPECT_EQ(clicks, 1);
  // The tint follows the state: pressed while held over it.
  button->SetEnabled(true);
  MouseDown({10, 10});
  EXPECT_EQ(button->gameObject()->GetComponent<Image>()->tint(), button->colors.pressedColor);
  MouseUp({10, 10});
  EXPECT_EQ(clicks, 2);
}

// A spans x 0 to 30 and B spans 40 to 70, so x 10 hits A and x 50 hits B. Turning B on must report
// A going off before B going on.
TEST_F(Ui_Widgets, ToggleGroupKeepsOneOn) {
  auto* group = Ui("Group", {0, 0, 1, 1})->gameObject()->AddComponent<ToggleGroup>();
  auto* a = Widget<Toggle>("A", {0, 0, 30, 30});
  auto* b = Widget<Toggle>("B", {40, 0, 30, 30});
  std::vector<std::string> changes;
  a->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("A") + (on ? "+" : "-")); });
  b->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("B") + (on ? "+" : "-")); });
  a->SetGroup(group);
  b->SetGroup(group);
  Click({10, 10});
  Click({50, 10});
  Click({50, 10});  // the one on stays on: switching off is not allowed
  EXPECT_EQ(changes, (std::vector<std::string>{"A+", "A-", "B+"}));
  EXPECT_TRUE(b->isOn());
  group->allowSwitchOff = true;
  Click({50, 10});
  EXPECT_FALSE(group->AnyTogglesOn());
}

// The fill's width shows the value: with no size of its own, it is as wide as the share of the 100
// unit fill area between its anchors.
TEST_F(Ui_Widgets, SliderClampsRoundsAndFollowsThePointer) {
  auto* slider = Widget<Slider>("Slider", {0, 0, 100, 20});
  // The slider's centre is (50, 10), so this offset makes the area cover the slider exactly.
  RectTransform* fillArea = Ui("Fill Area", {-50, -10, 100, 20}, slider->transform());
  RectTransform* fill = Ui("Fill", {0, 0, 0, 0}, fillArea);
  fill->SetSizeDelta({0, 0});
  slider->fillRect = Ref<RectTransform>(fill);
  slider->maxValue = 10;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // 25 is above maxValue and is clamped to 10, which puts the fill's right anchor at 1.
  slider->SetValue(25);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(fill->anchorMax().x, 1.0f);
  slider->wholeNumbers = true;
  // 3.4 rounds to 3, and 3 of 10 over 100 units gives a fill 30 wide.
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->value(), 3);
  EXPECT_NEAR(fill->rect().width, 30, 1e-3f);
  // A press at x 75 of 100 gives 7.5, which rounds to 8.
  MouseDown({75, 10});  // three quarters along
  EXPECT_EQ(slider->value(), 8);
  // Leaves no entry in the list checked next, which ends with the 8 from the press.
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(values, (std::vector<float>{10, 3, 8}));
}

TEST_F(Ui_Widgets, DropdownShowsItsOptionsAndPicksOne) {
  auto* dropdown = Widget<Dropdown>("Dropdown", {0, 0, 80, 20});
  // Positions are from each parent's centre: the template hangs under the box
  // (canvas y -60..0) and its one item fills its top 20 units.
  RectTransform* caption = Ui("Label", {-40, -10, 80, 20}, dropdown->transform());
  dropdown->captionText = Ref<Text>(caption->gameObject()->AddComponent<Text>());
  RectTransform* tpl = Ui("Template", {-40, -70, 80, 60}, dropdown->transform());
  tpl->gameObject()->AddComponent<Image>();
  RectTransform* item = Ui("Item", {-40, 10, 80, 20}, tpl);
  item->gameObject()->AddComponent<Image>();
  item->gameObject()->AddComponent<Toggle>();
  Ui("Item Label", {-40, -10, 80, 20}, item)->gameObject()->AddComponent<Text>();
  dropdown->templateRect = Ref<RectTransform>(tpl);
  dropdown->AddOptions({"Fade", "Loading", "Progress"});
  int picked = -1;
  dropdown->onValueChanged.AddListener([&](int v) { picked = v; });
  // One frame has to pass before the template is hidden and the caption shows the first option.
  Frame();
  EXPECT_FALSE(tpl->gameObject()->activeSelf());
  EXPECT_EQ(dropdown->captionText->text(), "Fade");
  Click({10, 10});
  ASSERT_TRUE(dropdown->IsExpanded());
  // The number in an item's name counts from zero, so the third option is item 2.
  EXPECT_TRUE(GameObject::Find("Item 2: Progress"));
  Click({10, -55});  // items stack downward: the third spans y -60..-40
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(dropdown->captionText->text(), "Progress");
  EXPECT_FALSE(dropdown->IsExpanded());
  Frame();
  Click({10, 10});
  Click({150, 100});  // the blocker closes the list without a choice
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(Ui_Widgets, InputFieldTypesWithinItsLimitAndEndsOnReturn) {
  auto* field = Widget<InputField>("Field", {0, 0, 120, 30});
  RectTransform* label = Ui("Text", {0, 0, 120, 30}, field->transform());
  field->textComponent = Ref<Text>(label->gameObject()->AddComponent<Text>());
  RectTransform* hint = Ui("Placeholder", {0, 0, 120, 30}, field->transform());
  auto* placeholder = hint->gameObject()->AddComponent<Text>();
  placeholder->SetText("write");
  field->placeholder = Ref<Graphic>(placeholder);
  field->characterLimit = 4;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
  Frame();
  Click({10, 10});
  ASSERT_TRUE(field->isFocused());
  // Shift is only posted here; the frame that Key runs takes it together with H. Both letter keys
  // must come before PostTextInput, since letter keys stop typing once text has arrived that way.
  input().Post(InputEvent::KeyEvent(KeyCode::LeftShift, true));
  Key(KeyCode::H);
  input().Post(InputEvent::KeyEvent(KeyCode::LeftShift, false));
  Key(KeyCode::I);
  EXPECT_EQ(field->text(), "Hi");
  EXPECT_FALSE(placeholder->enabled());
  // The limit counts characters, not bytes: "Hi" and two letters of three bytes each make 4
  // characters in 8 bytes, so "!" is refused.
  UiSystem::Current()->PostTextInput("\xED\x95\x9C\xEA\xB8\x80!");  // two Hangul letters and "!": one too many
  Frame();
  EXPECT_EQ(field->text(), "Hi\xED\x95\x9C\xEA\xB8\x80");
  // Removes a whole character, here all three of its bytes.
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Hi\xED\x95\x9C");
  EXPECT_EQ(field->textComponent->text(), field->text());
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Hi\xED\x95\x9C"}));
  // The limit of 4 still applies, so "line" already fills the field.
  field->SetText("line\nbreak");  // a single-line field drops line breaks
  EXPECT_EQ(field->text(), "line");
}

// Return adds a line break and keeps the focus here, where a single-line field would end the edit.
// Each piece of typed text gets its own frame, which keeps "ab", the break and "c" in order.
TEST_F(Ui_Widgets, MultiLineFieldBreaksLinesAndLosesFocusToAnotherPress) {
  auto* field = Widget<InputField>("Field", {0, 0, 120, 60});
  field->textComponent = Ref<Text>(Ui("Text", {0, 0, 120, 60}, field->transform())->gameObject()->AddComponent<Text>());
  field->lineType = InputField::LineType::MultiLineNewline;
  Frame();
  Click({10, 10});
  UiSystem::Current()->PostTextInput("ab");
  Frame();
  Key(KeyCode::Return);
  UiSystem::Current()->PostTextInput("c");
  Frame();
  EXPECT_EQ(field->text(), "ab\nc");
  EXPECT_TRUE(field->isFocused());
  Click({-100, -100});
  Frame();
  EXPECT_FALSE(field->isFocused());
}

TEST_F(Ui_Widgets, ScrollRectDragsAndSpringsBackOrClamps) {
  auto* scroll = Widget<ScrollRect>("Scroll", {0, 0, 100, 100});
  RectTransform* content = Ui("Content", {0, 0, 100, 300}, scroll->transform());
  // Anchor and pivot both sit at the top left, so a y of 0 is the top of the content and a
  // positive y is scrolled down.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({0, 1});
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  content->gameObject()->AddComponent<Image>();
  scroll->content = Ref<RectTransform>(content);
  scroll->horizontal = false;
  // Without inertia the content stays where the release left it, so exact positions can be
  // checked.
  scroll->inertia = false;
  Frame();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
  MouseDown({50, 50});
  MouseMove({50, 70});
  MouseMove({50, 110});
  MouseUp({50, 110});
  // The drag starts where the pointer passed the threshold (70), so the content moved 40.
  EXPECT_NEAR(content->anchoredPosition().y, 40, 1e-3f);
  // Content of 300 in a view of 100 leaves 200 to scroll; 40 of that gives 1 - 0.2 = 0.8.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 40.0f / 200.0f, 1e-3f);
  // Dragged down past the top: rubber band, then back to the top after the release.
  scroll->StopMovement();
  MouseDown({50, 50});
  MouseMove({50, 20});
  // The drag goes on outside the scroll rect. It counts from 20, so the pointer moves 120 down
  // while the content has only 40 left before its top.
  MouseMove({50, -100});
  EXPECT_GT(content->anchoredPosition().y, -150.0f);
  EXPECT_LT(content->anchoredPosition().y, 0.0f);
  MouseUp({50, -100});
  engine_->RunFrames(90);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
  // The same gesture is now checked while still held: the content must stop at 0 at once, not
  // spring back later.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  MouseDown({50, 50});
  MouseMove({50, 20});
  MouseMove({50, -100});
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
  MouseUp({50, -100});
}

}  // namespace
}  // namespace engine::ui
