/*
 * Runs the transition switcher and the focus samples inside a Harness that moves the engine on by
 * frames or seconds. The switcher tests work the drop-down and buttons across loaded scenes, then
 * build a bare scene by hand to try the edges of the list. The focus tests play a mouse script and
 * read flags and mask size between steps. The chosen transition is static, so both switcher tests
 * set it before they build a Harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "module/effects/screen_effect_manager.h"
#include "module/samples/focus_test1.h"
#include "module/samples/focus_test2.h"
#include "module/samples/sample_test_switcher.h"
#include "module/samples/samples_test_support.h"

using namespace engine;

namespace Pavix::Module::Test {

namespace {

using ScreenEffect::ScreenData;
using Effect = ScreenData::ScreenEffectType;

std::string Active() { return Engine::Current()->scenes().activeSceneName(); }

bool Shown(const char* path) {
  GameObject* go = GameObject::Find(path);
  return go && go->activeSelf();
}

}  // namespace

// The switcher through the four transitions across real scene loads: each choice
// made in the drop-down is the one the next scene starts with.
TEST(Samples_Switcher, EveryTransitionMovesAndTheChoiceIsKept) {
  ScreenData::curScreenEffectType = Effect::Fade;
  Harness h(SamplesConfig());
  ASSERT_TRUE(h.LoadScene("SampleScene1"));
  h.Step(2);
  EXPECT_FALSE(Shown("Canvas/Prev"));
  EXPECT_TRUE(Shown("Canvas/Next"));
  struct Move { Effect effect; const char* button; const char* to; };
  // The rows chain from SampleScene1: to 2, to 3, back to 2 and to 3 again. Each row starts where
  // the one before ended, so the order of the rows matters.
  const Move moves[] = {{Effect::LoadingSpine, "Canvas/Next", "SampleScene2"},
                        {Effect::LoadingProgress, "Canvas/Next", "SampleScene3"},
                        {Effect::LoadingAnimation, "Canvas/Prev", "SampleScene2"},
                        {Effect::Fade, "Canvas/Next", "SampleScene3"}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.to);
    GameObject::Find("Canvas/Effect")->GetComponent<ui::Dropdown>()->SetValue(static_cast<int>(m.effect));
    EXPECT_EQ(ScreenData::curScreenEffectType, m.effect);
    GameObject::Find(m.button)->GetComponent<ui::Button>()->Press();
    ASSERT_TRUE(h.StepUntil([&] { return Active() == m.to; }, 15.0f));
    h.Step(2);
    auto* switcher = DirectorOf<ScreenEffect::SampleTest>();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->_curScreenEffectType, m.effect);
    EXPECT_EQ(GameObject::Find("Canvas/Effect")->GetComponent<ui::Dropdown>()->value(), static_cast<int>(m.effect));
    EXPECT_EQ(Shown("Canvas/Next"), std::string(m.to) != "SampleScene3");
    EXPECT_TRUE(Shown("Canvas/Prev"));
    h.Advance(4.0f);  // the view of the transition hides after its 3 s
  }
  EXPECT_FALSE(h.log().ContainsAt(LogLevel::Error, ""));
}

// The buttons shown for the scene's place in the list, and the moves refused.
TEST(Samples_Switcher, ButtonsKeepTheIndexInsideTheListAndNoneDoesNothing) {
  struct Row { std::vector<std::string> names; const char* scene; int index; bool prev, next; };
  // A scene that is not listed has index -1: Next is on because -1 + 1 = 0 is in the list, Prev is
  // off. At index 2 of three names the next would be 3, so only Prev is left.
  const Row rows[] = {{{"A", "B", "C"}, "Other", -1, false, true},
                      {{"A", "B", "C"}, "A", 0, false, true},
                      {{"A", "B", "C"}, "C", 2, true, false},
                      {{"A"}, "A", 0, false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.scene) + " of " + std::to_string(r.names.size()));
    ScreenData::curScreenEffectType = Effect::Fade;
    Harness h(SamplesConfig());
    h.engine().scenes().NewScene(r.scene);
    GameObject* prev = GameObject::Create("Prev");
    GameObject* next = GameObject::Create("Next");
    GameObject* director = GameObject::Create("Director");
    // Inactive while the names and buttons are filled in, so that the component starts with them
    // when the object is activated.
    director->SetActive(false);
    auto* st = director->AddComponent<ScreenEffect::SampleTest>();
    st->sampleSceneNames = r.names;
    st->prevButton = Ref<ui::Button>(prev->AddComponent<ui::Button>());
    st->nextButton = Ref<ui::Button>(next->AddComponent<ui::Button>());
    director->SetActive(true);
    h.Step(1);
    EXPECT_EQ(st->_curSceneIndex, r.index);
    EXPECT_EQ(prev->activeSelf(), r.prev);
    EXPECT_EQ(next->activeSelf(), r.next);

    ScreenEffect::ScreenExtension* effects = ScreenEffect::ScreenEffectManager::Instance()->Extension();
    // The nearest positions outside either end: -1 and 3 for three names, -1 and 1 for one.
    for (int outside : {-1, static_cast<int>(r.names.size())}) {
      st->OnMoveToScene(outside);
      EXPECT_TRUE(h.log().Contains("SampleTest: scene index " + std::to_string(outside) + " is outside the"));
    }
    EXPECT_FALSE(effects->hasSceneLoadedAction());
    st->_curScreenEffectType = Effect::None;
    // Index 0 is valid, so only the effect None can hold this move back. In the rows that already
    // sit in scene A the unchanged name proves little, and there the check for a pending action is
    // what counts.
    st->OnMoveToScene(0);
    h.Advance(2.0f);
    EXPECT_FALSE(effects->hasSceneLoadedAction());
    EXPECT_EQ(Active(), r.scene);
  }
}

// The left button closes the mask where the mouse is, the right one opens it
// again; the right button before any focus in does nothing.
TEST(Samples_Focus, TheTwoMouseButtonsFocusInAndOut) {
  Harness h(SamplesConfig());
  ASSERT_TRUE(h.LoadScene("Sample_Focus1"));
  auto* test = DirectorOf<ScreenEffect::FocusTest1>();
  ASSERT_NE(test, nullptr);
  ScreenEffect::Focus* focus = ScreenEffect::ScreenEffectManager::Instance()->Focus();
  // Right button at 0 s, left at 0.3 s, right again at 1.9 s, each held 0.1 s. A focus takes 1 s,
  // so the mask closes from 0.3 to 1.3 s and opens from 1.9 to 2.9 s; the checks below fall at
  // about 0.3, 0.5, 1.7, 2.2 and 3.4 s.
  auto script = PlayScript(h, "mousedown 1 900 500\nwait 0.1\nmouseup 1 900 500\nwait 0.2\n"
                              "mousedown 0 400 300\nwait 0.1\nmouseup 0 400 300\nwait 1.5\n"
                              "mousedown 1 700 200\nwait 0.1\nmouseup 1 700 200\n");
  h.Advance(0.3f);
  EXPECT_FALSE(h.log().Contains("called FocusOut"));
  EXPECT_FALSE(test->_isFocusing);
  h.Advance(0.2f);
  EXPECT_TRUE(test->_isFocusing);
  EXPECT_TRUE(h.log().Contains("called FocusIn"));
  h.Advance(1.2f);
  EXPECT_TRUE(test->_focusIn);
  EXPECT_FALSE(test->_isFocusing);
  EXPECT_NEAR(focus->size(), 0.0f, 1e-4f);
  h.Advance(0.5f);
  EXPECT_TRUE(h.log().Contains("called FocusOut"));
  h.Advance(1.2f);
  EXPECT_TRUE(script->Done());
  EXPECT_FALSE(test->_isFocusing);
  EXPECT_TRUE(test->_focusOut);
  EXPECT_GT(focus->size(), 2.0f);
}

// However the wheel turns, the mask's size stays within 0..3.
TEST(Samples_Focus, TheWheelKeepsTheSizeWithinZeroToThree) {
  Harness h(SamplesConfig());
  ASSERT_TRUE(h.LoadScene("Sample_Focus2"));
  auto* test = DirectorOf<ScreenEffect::FocusTest2>();
  ASSERT_NE(test, nullptr);
  ScreenEffect::Focus* focus = ScreenEffect::ScreenEffectManager::Instance()->Focus();
  // With a wheel speed of 10: 0.05 gives 0.5, 1 gives 10.5 cut to 3, 40 stays at 3, -0.1 gives 2,
  // -1000 is cut to 0, and the last turn of 0.2 gives 2.
  PlayScript(h, "mousedown 2 640 360\nwheel 0.05\nwait 0.05\nwheel 1\nwait 0.05\nwheel 40\nwait 0.05\n"
                "wheel -0.1\nwait 0.05\nwheel -1000\nwait 0.05\nwheel 0 0.2\n");
  std::vector<float> sizes;
  for (int i = 0; i < 30; ++i) {
    h.Step(1);
    EXPECT_GE(test->_scroll, 0.0f);
    EXPECT_LE(test->_scroll, 3.0f);
    EXPECT_FLOAT_EQ(focus->size(), test->_scroll);
    // Only changes are kept, so the turn of 40 adds no entry: six turns leave five sizes.
    if (sizes.empty() || sizes.back() != test->_scroll) sizes.push_back(test->_scroll);
  }
  const std::vector<float> want = {0.5f, 3.0f, 2.0f, 0.0f, 2.0f};
  ASSERT_EQ(sizes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(sizes[i], want[i], 1e-4f) << i;
}

}  // namespace Pavix::Module::Test
