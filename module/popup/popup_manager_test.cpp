#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "module/input/input_manager.h"
#include "module/input/user_input.h"
#include "module/popup/popup_test_support.h"
#include "module/popup/simple_one_button.h"

using namespace engine;

namespace Pavix::Module::Test {

using Popup::EType;
using Popup::PopupBase;

namespace {

// Runs a stack script: "A1r" opens popup A on track 1, rewindable; "B-" opens B
// with no track (-1); "x" closes the top popup. Answers the stack from the
// bottom ("A- B+": A hidden, B shown) and the popups whose onDestroyed ran.
struct StackScript {
  PopupStage& s;
  std::map<char, Ref<PopupBase>> popups;
  std::string destroyed;

  void Run(const std::string& script) {
    std::istringstream in(script);
    std::string op;
    while (in >> op) {
      if (op == "x") {
        s.m().DestroyPopup();
        continue;
      }
      int track = op[1] == '-' ? -1 : op[1] - '0';
      bool rewind = op.size() > 2 && op[2] == 'r';
      PopupBase* p = s.m().CreatePopup(EType::SimpleOneButton, {}, track, rewind);
      char name = op[0];
      p->onDestroyed.AddListener([this, name] { destroyed += name; });
      popups[name] = Ref<PopupBase>(p);
      s.h.Step();
    }
    s.h.Step();
  }
  std::string Stack() const {
    std::multimap<int, std::string> bySibling;
    for (const auto& [name, ref] : popups)
      if (PopupBase* p = ref.Get())
        bySibling.emplace(p->transform()->GetSiblingIndex(),
                          std::string(1, name) + (p->gameObject()->activeSelf() ? "+" : "-"));
    std::string out;
    for (const auto& [index, text] : bySibling) out += (out.empty() ? "" : " ") + text;
    return out;
  }
};

}  // namespace

// Tracks and rewinds: who is hidden, who comes back, whose onDestroyed runs, and
// the dim background following the stack.
TEST(Popup_Manager, StackScripts) {
  struct Row {
    const char* script;
    const char* stack;
    const char* destroyed;
  };
  const Row rows[] = {
      {"A1r B1 C1", "A- B- C+", ""},
      {"A1r B1 C1 x", "A+", "C"},  // B destroyed without its onDestroyed; A back on top
      {"A1 B1 x", "", "B"},        // A is not rewindable: closed with B
      {"A1 B2", "A+ B+", ""},
      {"A1 B2 x", "A+", "B"},
      {"A- B- C-", "A+ B+ C+", ""},
      {"A- B- x", "A+", "B"},
      {"A1 B2 C1", "A+ B+ C+", ""},  // only the top popup is looked at
      {"A1r B1r C1 x", "A- B+", "C"},
      {"A1r B1r C1 x x", "A+", "CB"},
      {"A1 B1r C1 x x", "", "CB"},
      {"A1 B-", "A+ B+", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.script);
    PopupStage s;
    StackScript run{s, {}, {}};
    run.Run(r.script);
    EXPECT_EQ(run.Stack(), r.stack);
    EXPECT_EQ(run.destroyed, r.destroyed);
    int open = 0;
    for (const auto& [n, ref] : run.popups) open += ref ? 1 : 0;
    EXPECT_EQ(s.m().ActiveCount(), open);
    EXPECT_EQ(s.DimShown(), open > 0);
  }
}

TEST(Popup_Manager, KindsWithoutTemplateAndClosingNoneChangeNothing) {
  PopupStage s;
  s.m().DestroyPopup();
  EXPECT_EQ(s.Warnings("삭제할 팝업이 없습니다."), 1);
  for (int kind : {-1, 11, 99}) {
    EXPECT_EQ(s.m().CreatePopup(static_cast<EType>(kind)), nullptr);
    EXPECT_EQ(s.m().ActiveCount(), 0);
    EXPECT_FALSE(s.DimShown());
  }
  s.Open(EType::Exception, 1);
  EXPECT_EQ(s.m().CreatePopup(EType::Length, {}, 1), nullptr);
  EXPECT_EQ(s.Warnings("유효하지 않는 팝업 타입입니다. 팝업이 생성되지 않습니다."), 4);
  ASSERT_EQ(s.m().ActiveCount(), 1);
  EXPECT_TRUE(s.m().Top()->gameObject()->activeSelf());
  EXPECT_TRUE(s.DimShown());
}

// The created callback sees the popup placed at full scale and on the stack;
// the opening tween then scales it from 0 to 1 over 0.25 s. Closing it while it
// opens ends the tween quietly.
TEST(Popup_Manager, CreatedCallbackThenOpeningTween) {
  PopupStage s;
  float scaleInCallback = -1;
  int countInCallback = -1;
  PopupBase* p = s.m().CreatePopup(EType::SimpleOneButton, [&](PopupBase* made) {
    scaleInCallback = made->transform()->localScale().x;
    countInCallback = s.m().ActiveCount();
  });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(scaleInCallback, 1.0f);
  EXPECT_EQ(countInCallback, 1);
  EXPECT_EQ(p->transform()->localScale().x, 0.0f);
  EXPECT_EQ(p->transform()->parent(), s.m().popupRoot());
  s.h.Advance(0.1f);
  EXPECT_GT(p->transform()->localScale().x, 0.5f);  // OutBack rises fast
  s.h.Advance(0.2f);
  EXPECT_FLOAT_EQ(p->transform()->localScale().x, 1.0f);

  Ref<PopupBase> second(s.m().CreatePopup(EType::SimpleOneButton));
  s.h.Advance(0.1f);
  s.m().DestroyPopup();
  s.h.Advance(0.3f);
  EXPECT_FALSE(second);
  EXPECT_EQ(s.m().ActiveCount(), 1);
}

// A popup destroyed by other code leaves the stack, and the next close reaches
// the one beneath.
TEST(Popup_Manager, StackDropsPopupsDestroyedElsewhere) {
  PopupStage s;
  Ref<PopupBase> a(s.Open(EType::SimpleOneButton));
  PopupBase* b = s.Open(EType::SimpleOneButton);
  Destroy(b->gameObject());
  s.h.Step();
  EXPECT_EQ(s.m().ActiveCount(), 1);
  s.m().DestroyPopup();
  s.h.Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(s.DimShown());
}

// DestroyPopup from a lower popup's button closes the top popup; on one exit
// press the caller's exit listener runs before the automatic close.
TEST(Popup_Manager, ButtonsCloseTheTopPopup) {
  PopupStage s;
  Ref<PopupBase> lower(s.Open(EType::SimpleOneButton));
  lower->AddListenerButton1([&](PopupBase*) { s.m().DestroyPopup(); });
  Ref<PopupBase> upper(s.Open(EType::SimpleOneButton));
  static_cast<Popup::Scripts::Types::SimpleOneButton*>(lower.Get())->confirmButton->OnComplete();
  s.h.Step();
  EXPECT_FALSE(upper);
  EXPECT_TRUE(lower);

  std::string order;
  PopupBase* p = s.m().CreatePopup(EType::Exception, [&](PopupBase* made) {
    made->SetExitButton([&](PopupBase* q) { order += "exit(" + std::to_string(s.m().ActiveCount()) + ":" + q->name() + ") "; });
  });
  p->onDestroyed.AddListener([&] { order += "closed"; });
  s.h.Advance(0.4f);
  s.h.Tap(s.ScreenOf(p->exitButton.Get()));
  s.h.Step();
  EXPECT_EQ(order, "exit(2:Exception(Clone)) closed");
  EXPECT_EQ(s.m().ActiveCount(), 1);
  EXPECT_EQ(s.m().Top(), lower.Get());
}

// An open popup stays across a scene load; the next popup puts the canvas on
// the new scene's main camera.
TEST(Popup_Manager, PopupKeptAcrossSceneLoadCameraReattached) {
  PopupStage s;
  Ref<PopupBase> kept(s.Open(EType::SimpleOneButton));
  ui::Canvas* popupCanvas = s.m().popupCanvas();
  ASSERT_NE(popupCanvas, nullptr);
  EXPECT_EQ(popupCanvas->worldCamera.Get(), s.camera);
  EXPECT_EQ(popupCanvas->renderMode, ui::Canvas::RenderMode::ScreenSpaceCamera);
  ASSERT_TRUE(s.h.LoadScene("Demo_Button"));
  s.h.Step();
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->gameObject()->activeInHierarchy());
  EXPECT_EQ(s.m().ActiveCount(), 1);
  EXPECT_FALSE(popupCanvas->worldCamera);
  s.Open(EType::Exception);
  EXPECT_EQ(popupCanvas->worldCamera.Get(), Camera::main());
  EXPECT_NE(Camera::main(), nullptr);
  EXPECT_EQ(s.m().ActiveCount(), 2);
}

// The dim background catches touches: the input manager sees them as UI while a
// popup is open, and as world touches again once it is closed.
TEST(Popup_Manager, DimBackgroundShieldsWorldInput) {
  PopupStage s;
  std::vector<Input::InputManager::ETouchType> starts;
  Input::InputManager::Instance()->OnTouchStartEvent.AddListener(
      [&](Input::InputManager::ETouchType t, Vector3) { starts.push_back(t); });
  s.Open(EType::SimpleOneButton);
  s.h.Tap({60, 60});
  s.m().DestroyPopup();
  s.h.Step();
  s.h.Tap({60, 60});
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0], Input::InputManager::ETouchType::UI);
  EXPECT_NE(starts[1], Input::InputManager::ETouchType::UI);
}

}  // namespace Pavix::Module::Test
