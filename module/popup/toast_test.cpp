#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "module/popup/popup_test_support.h"
#include "module/popup/toast.h"

using namespace engine;

namespace Pavix::Module::Test {

using Popup::Define;
using Popup::Toast;

// Show(msg, 5, cb): full alpha for 5 s, a 1 s fade, then cb, then the toast is
// gone; the popup stack and the dim background are never touched.
TEST(Popup_Toast, ShowStaysFadesCallsBackAndGoes) {
  PopupStage s;
  Toast* toast = s.m().CreateToast();
  ASSERT_NE(toast, nullptr);
  Ref<Toast> ref(toast);
  EXPECT_EQ(toast->messageText()->fontSize(), Define::TOAST_FONT_SIZE);
  EXPECT_EQ(toast->background()->color(), Define::ToColor(Define::TOAST_BACKGROUND_COLOR));
  EXPECT_EQ(toast->transform()->localScale(), (Vector3{1, 1, 0}));
  EXPECT_FLOAT_EQ(static_cast<ui::RectTransform*>(toast->transform())->anchoredPosition().y, 48.5f);
  EXPECT_EQ(toast->transform()->parent(), s.m().toastRoot());
  int calls = 0;
  toast->Build().Show("Saved", 5.0f, [&] { ++calls; });
  EXPECT_EQ(toast->messageText()->text(), "Saved");
  EXPECT_TRUE(s.h.log().Contains("show toast"));
  EXPECT_EQ(tween::Tweens().PlayingCount(toast->GetInstanceID()), 1);
  s.h.Advance(4.9f);
  EXPECT_FLOAT_EQ(toast->background()->color().a, Define::TOAST_BACKGROUND_COLOR.a / 255.0f);
  EXPECT_FLOAT_EQ(toast->messageText()->color().a, 1.0f);
  s.h.Advance(0.6f);
  EXPECT_LT(toast->messageText()->color().a, 1.0f);
  EXPECT_GT(toast->messageText()->color().a, 0.0f);
  EXPECT_EQ(calls, 0);
  s.h.Advance(0.6f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(s.m().ActiveCount(), 0);
  EXPECT_FALSE(s.DimShown());
}

// A show before Build warns and still shows; a second Build warns and stays
// built; the fade-out duration is kept but the fade takes 1 s.
TEST(Popup_Toast, ShowBeforeBuildAndBuildTwice) {
  PopupStage s;
  Toast* toast = s.m().CreateToast();
  Ref<Toast> ref(toast);
  toast->SetFadeOutDuration(3.0f).SetDuration(1.0f);
  EXPECT_FLOAT_EQ(toast->fadeOutDuration(), 3.0f);
  toast->Show("Hello");
  EXPECT_EQ(s.Warnings("Toast를 생성후 호출하세요."), 1);
  EXPECT_EQ(toast->messageText()->text(), "Hello");
  s.h.Advance(2.1f);
  EXPECT_FALSE(ref);

  Toast* built = s.m().CreateToast();
  built->Build().Build();
  EXPECT_EQ(s.Warnings("이미 생성되었습니다."), 1);
  EXPECT_TRUE(built->isInit());
}

// A toast without its image or text is not built, yet it still shows, fades
// what it has and ends; one destroyed early never calls back.
TEST(Popup_Toast, MissingPartsAndEarlyDestroy) {
  PopupStage s;
  GameObject* bare = GameObject::Create("Bare Toast");
  Toast* toast = bare->AddComponent<Toast>();
  Ref<Toast> ref(toast);
  toast->Build();
  EXPECT_EQ(s.Warnings("Toast 생성에 실패 했습니다."), 1);
  EXPECT_FALSE(toast->isInit());
  int calls = 0;
  toast->Show("x", 0.5f, [&] { ++calls; });
  s.h.Advance(1.6f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref);

  Toast* early = s.m().CreateToast();
  early->Build().Show("bye", [&] { ++calls; });
  s.h.Advance(0.5f);
  Destroy(early->gameObject());
  s.h.Advance(3.0f);
  EXPECT_EQ(calls, 1);
}

}  // namespace Pavix::Module::Test
