#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "module/effects/effects_test_support.h"

namespace Pavix::Module::ScreenEffect::Test {
namespace {

using engine::GameObject;

// The manager's object: the facade, the canvas on its own sorting layer pointed
// at the main camera, and views made on first read, named after their kind,
// each put first among the canvas's children so the blocker stays last.
TEST(ScreenEffect_Manager, CanvasAndViewsAsFirstMade) {
  EffectsStage s;
  ScreenEffectManager& m = Manager();
  ASSERT_NE(m.Extension(), nullptr);
  EXPECT_EQ(m.Extension()->gameObject()->name(), "Extension");
  ASSERT_NE(m.canvas(), nullptr);
  EXPECT_EQ(m.canvas()->gameObject()->name(), "Canvas");
  EXPECT_EQ(m.canvas()->sortingLayerName(), "ScreenEffect");
  EXPECT_GT(engine::SortingLayer::GetLayerValueFromName("Popup"), engine::SortingLayer::GetLayerValueFromName("ScreenEffect"));
  EXPECT_GT(engine::SortingLayer::GetLayerValueFromName("ScreenEffect"), engine::SortingLayer::GetLayerValueFromName("Default"));
  EXPECT_EQ(m.canvas()->worldCamera.Get(), engine::Camera::main());
  ASSERT_NE(m.blockImage(), nullptr);
  EXPECT_FALSE(m.blockImage()->raycastTarget);

  struct View { engine::Component* view; const char* name; bool active; };
  const View views[] = {{m.Fade(), "Fade", true},
                        {m.Focus(), "Focus", true},
                        {m.LoadingProgress(), "LoadingProgress", false},
                        {m.LoadingSprite(), "LoadingSprite", false},
                        {m.LoadingSpriteNoBG(), "LoadingSpriteNoBG", false},
                        {m.LoadingSpine(), "LoadingSpine", false}};
  engine::Transform* canvas = m.canvas()->transform();
  ASSERT_EQ(canvas->childCount(), 7);
  for (int i = 0; i < 6; ++i) {
    const View& v = views[5 - i];  // the last made is first
    ASSERT_NE(v.view, nullptr) << v.name;
    EXPECT_EQ(canvas->GetChild(i), v.view->transform()) << v.name;
    EXPECT_EQ(v.view->gameObject()->name(), v.name);
    EXPECT_EQ(v.view->gameObject()->activeSelf(), v.active) << v.name;
  }
  EXPECT_EQ(canvas->GetChild(6)->gameObject()->GetComponent<engine::ui::Image>(), m.blockImage());
  EXPECT_EQ(m.LoadingSpine()->transform()->localScale(), engine::Vector3(0.1f, 0.1f, 0.0f));
  EXPECT_EQ(m.Fade()->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 0.0f));
  auto* rect = dynamic_cast<engine::ui::RectTransform*>(m.Fade()->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(0, 0));
  EXPECT_EQ(m.Fade(), views[0].view);  // a live view is not made again

  // A new scene's camera is picked up each frame.
  s.LoadNext();
  s.h.Step();
  EXPECT_EQ(m.canvas()->worldCamera.Get(), engine::Camera::main());
  EXPECT_NE(engine::Camera::main(), nullptr);
}

// The blocker is one switch: each call sets it, the last one wins.
TEST(ScreenEffect_Blocker, ScriptOfCalls) {
  EffectsStage s;
  struct Step { const char* what; std::function<void()> call; float wait; bool blocking; };
  const Step script[] = {
      {"white fade", [] { Effects().FadeInWithWhite(); }, 0.0f, true},
      {"its end", [] {}, 1.05f, false},
      {"progress shown", [] { Effects().ShowLoadingProgress(true); }, 0.0f, true},
      {"SetTouchable(false)", [] { Manager().SetTouchable(false); }, 0.0f, false},
      {"frames shown", [] { Effects().ShowLoadingSprite(); }, 0.0f, true},
      {"skeleton shown", [] { Effects().ShowLoadingSpine(); }, 0.0f, false},
      {"progress hidden, before the next tween update", [] { Effects().HideLoadingProgress(0); }, 0.0f, false},
      {"SetTouchable(true)", [] { Manager().SetTouchable(true); }, 0.0f, true},
      {"progress hide applied", [] {}, 0.02f, false},
      {"focus in", [] { Effects().FocusIn({640, 360}, 0.2f, engine::tween::Ease::Linear); }, 0.0f, true},
      {"focus ended: still on", [] {}, 0.3f, true},
      {"frames hidden after 0.5 s", [] { Effects().HideLoadingSprite(0.5f); }, 0.4f, true},
      {"the delay is over", [] {}, 0.15f, false},
      {"focus out", [] { Effects().FocusOut({640, 360}, 0.2f, engine::tween::Ease::Linear); }, 0.3f, true},
  };
  for (const Step& st : script) {
    st.call();
    if (st.wait > 0) s.h.Advance(st.wait);
    EXPECT_EQ(Blocking(), st.blocking) << st.what;
  }
}

// On, the blocker takes every touch: a button of the scene's own camera canvas
// under it gets none; off, the button gets the tap.
TEST(ScreenEffect_Blocker, TouchesStopAtTheBlocker) {
  EffectsStage s;
  GameObject* canvasGo = GameObject::Create("SceneCanvas");
  canvasGo->ReplaceTransform(std::make_unique<engine::ui::RectTransform>());
  auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::Camera::main();
  GameObject* buttonGo = GameObject::Create("Button");
  buttonGo->ReplaceTransform(std::make_unique<engine::ui::RectTransform>());
  buttonGo->transform()->SetParent(canvasGo->transform(), false);
  dynamic_cast<engine::ui::RectTransform*>(buttonGo->transform())->SetSizeDelta({400, 400});
  buttonGo->AddComponent<engine::ui::Image>();
  auto* button = buttonGo->AddComponent<engine::ui::Button>();
  GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  s.h.Step(2);

  Manager().SetTouchable(true);
  s.h.Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  Manager().SetTouchable(false);
  s.h.Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

// The stored action runs once, after the next scene load; every storing call
// replaces it (also with none); focus calls and hides store nothing; an action
// that stores a new one has that one cleared right after it.
TEST(ScreenEffect_SceneLoaded, StoredActionRunsOnceAfterTheNextLoad) {
  EffectsStage s;
  Counter a, b;
  Effects().FadeOut({}, a.Bump());
  Effects().FocusIn({0, 0}, 0.1f, engine::tween::Ease::Linear);
  Effects().FocusOut({0, 0}, 0.1f, engine::tween::Ease::Linear);
  EXPECT_EQ(a.calls, 0);
  s.LoadNext();
  EXPECT_EQ(a.calls, 1);
  s.LoadNext();
  EXPECT_EQ(a.calls, 1);

  Effects().FadeInWithWhite({}, a.Bump());
  Effects().FadeOut();  // replaced by none
  s.LoadNext();
  EXPECT_EQ(a.calls, 1);

  Effects().ShowLoadingSprite(10, true, a.Bump());
  Effects().ShowLoadingProgress(true, 10, 0.05f, b.Bump());  // the last store wins
  s.LoadNext();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);

  Effects().FadeOut({}, [&] { Effects().FadeOut({}, b.Bump()); });
  s.LoadNext();
  EXPECT_FALSE(Effects().hasSceneLoadedAction());
  s.LoadNext();
  EXPECT_EQ(b.calls, 1);
}

// Refusals: the five warnings, byte for byte; a refused show stores nothing.
TEST(ScreenEffect_Refusals, WarningsAndNothingElse) {
  struct Row {
    const char* name;
    std::function<void()> setUp;
    std::function<void(ScreenExtension::Action)> call;
    const char* warning;
  };
  const Row rows[] = {
      {"progress shown twice", [] { Effects().ShowLoadingProgress(true); },
       [](ScreenExtension::Action a) { EXPECT_EQ(Effects().ShowLoadingProgress(true, 10, 0.05f, a), nullptr); },
       "이미 LoadingProgress가 활성화 되어 있습니다."},
      {"hide(0) then show: still shown", [] { Effects().ShowLoadingProgress(true); Effects().HideLoadingProgress(0); },
       [](ScreenExtension::Action a) { EXPECT_EQ(Effects().ShowLoadingProgress(true, 10, 0.05f, a), nullptr); },
       "이미 LoadingProgress가 활성화 되어 있습니다."},
      {"progress hidden twice", [] {}, [](ScreenExtension::Action) { Effects().HideLoadingProgress(); },
       "이미 LoadingProgress가 비활성화 되어 있습니다."},
      {"frames shown twice", [] { Effects().ShowLoadingSprite(); },
       [](ScreenExtension::Action a) { Effects().ShowLoadingSprite(10, true, a); },
       "이미 LoadingSprite가 활성화 되어 있습니다."},
      {"frames hidden twice", [] {}, [](ScreenExtension::Action) { Effects().HideLoadingSprite(); },
       "이미 LoadingSprite가 비활성화 되어 있습니다."},
      {"text view shown twice", [] { Effects().ShowLoadingSpriteNoBG(); },
       [](ScreenExtension::Action a) { Effects().ShowLoadingSpriteNoBG(10, true, a); },
       "이미 LoadingSprite가 활성화 되어 있습니다."},
      {"text view hidden twice", [] {}, [](ScreenExtension::Action) { Effects().HideLoadingSpriteNoBG(); },
       "이미 LoadingSprite가 비활성화 되어 있습니다."},
      {"skeleton shown twice", [] { Effects().ShowLoadingSpine(); },
       [](ScreenExtension::Action a) { Effects().ShowLoadingSpine({}, a); }, "이미 LoadingSpine은 애니메이션 출력중입니다."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EffectsStage s;
    Counter kept, refused;
    r.setUp();
    Effects().FadeOut({}, kept.Bump());
    s.h.log().Clear();
    r.call(refused.Bump());
    EXPECT_TRUE(s.h.log().ContainsAt(engine::LogLevel::Warning, r.warning));
    s.LoadNext();
    EXPECT_EQ(kept.calls, 1);
    EXPECT_EQ(refused.calls, 0);
  }
}

// A hide whose delay ends after the view was hidden some other way still runs
// its steps, without a warning: the blocker goes off.
TEST(ScreenEffect_Refusals, PendingHideStillRuns) {
  EffectsStage s;
  Effects().ShowLoadingProgress(true);
  Effects().HideLoadingProgress(0.5f);
  Manager().LoadingProgress()->gameObject()->SetActive(false);
  EXPECT_TRUE(Blocking());
  s.h.log().Clear();
  s.h.Advance(0.6f);
  EXPECT_FALSE(Blocking());
  EXPECT_FALSE(s.h.log().ContainsAt(engine::LogLevel::Warning, "LoadingProgress"));
}

// The skeletal view: open, then close after the delay; busy until the close
// has ended; the blocker off at the show and left alone by the hide; the view
// stays shown. A missing animation counts as completed at once.
TEST(ScreenEffect_Spine, OpenAndCloseWithTheirCallbacks) {
  EffectsStage s;
  Counter opened, closed;
  Manager().SetTouchable(true);
  Effects().ShowLoadingSpine(opened.Bump());
  EXPECT_FALSE(Blocking());
  EXPECT_TRUE(Effects().isSpinePlaying());
  EXPECT_TRUE(Manager().LoadingSpine()->IsPlaying());
  ASSERT_TRUE(s.h.StepUntil([&] { return opened.calls == 1; }, 2.0f));
  EXPECT_FALSE(Manager().LoadingSpine()->IsPlaying());
  EXPECT_TRUE(Effects().isSpinePlaying());

  Manager().SetTouchable(true);
  Effects().HideLoadingSpine(0.5f, closed.Bump());
  s.h.Advance(0.45f);
  EXPECT_FALSE(Manager().LoadingSpine()->IsPlaying());
  ASSERT_TRUE(s.h.StepUntil([&] { return closed.calls == 1; }, 2.0f));
  EXPECT_FALSE(Effects().isSpinePlaying());
  EXPECT_TRUE(Blocking());
  EXPECT_TRUE(Manager().LoadingSpine()->gameObject()->activeSelf());

  Counter missing;
  s.h.log().Clear();
  Manager().LoadingSpine()->PlayAnimation("wave", missing.Bump());
  EXPECT_EQ(missing.calls, 1);
  EXPECT_FALSE(Manager().LoadingSpine()->IsPlaying());
  EXPECT_TRUE(s.h.log().Contains("\"wave\""));
}

}  // namespace
}  // namespace Pavix::Module::ScreenEffect::Test
