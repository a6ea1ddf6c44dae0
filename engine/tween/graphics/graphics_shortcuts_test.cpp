/*
 * Drives the graphics shortcuts through the shared tween fixture: create objects, start tweens,
 * step the time, then compare the component's own properties. The comparisons are exact, because a
 * finished tween must leave precisely its end value. Steps that run past a duration test the
 * landing, and changes made between steps test what a tween reads afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/graphics/render_shortcuts.h"
#include "engine/tween/graphics/ui_shortcuts.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::tween {
namespace {

using Tween_Graphics = TweenTest;

TEST_F(Tween_Graphics, ColoursAndAlphasOfSpritesAndUiGraphics) {
  auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  auto* image = GameObject::Create("image")->AddComponent<ui::Image>();
  auto* text = GameObject::Create("text")->AddComponent<ui::Text>();
  auto* group = GameObject::Create("group")->AddComponent<ui::CanvasGroup>();
  sprite->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
  image->SetColor({0.2f, 0.4f, 0.6f, 0.0f});
  // One definition serves four tweens; it is passed by value, so none of them can alter it for the
  // next.
  const TweenDef half{.duration = 0.5f, .ease = Ease::Linear};
  Fade(sprite, 0.0f, half);
  Fade(image, 1.0f, half);
  ColorTo(text, {0.0f, 0.0f, 1.0f, 0.5f}, half);
  Fade(group, 0.0f, half);
  Step(0.25f);
  // A fade keeps the tint as it is at each update.
  sprite->SetColor({0.0f, 1.0f, 0.0f, sprite->color().a});
  // The tint was swapped half way through the fade. A fade that had stored the starting colour
  // would bring the orange back here; only alpha may go on to 0.
  Step(0.25f);
  EXPECT_EQ(sprite->color(), (Color{0.0f, 1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(text->color(), (Color{0.0f, 0.0f, 1.0f, 0.5f}));
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(Tween_Graphics, RectSizeAnchoredPositionAndCameras) {
  GameObject* panel = GameObject::Create("panel");
  panel->ReplaceTransform(std::make_unique<ui::RectTransform>());
  // The downcast is valid only because the line above has put a RectTransform in place; fetched
  // earlier, the pointer would be to the replaced transform.
  auto* rect = static_cast<ui::RectTransform*>(panel->transform());
  rect->SetSizeDelta({200.0f, 100.0f});
  auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
  camera->SetOrthographicSize(5.0f);
  // The pressed state of a button: its size down to 80 %.
  Size(rect, rect->sizeDelta() * 0.8f, {.duration = 0.3f});
  AnchorPos(rect, {10.0f, -20.0f}, {.duration = 0.3f, .ease = Ease::OutBack});
  OrthoSize(camera, 3.6f, {.duration = 0.3f});
  FieldOfView(camera, 30.0f, {.duration = 0.3f});
  // The time runs to 0.5, past the duration of 0.3, so even OutBack with its overshoot must have
  // settled on the end.
  Step(0.25f, 2);
  EXPECT_EQ(rect->sizeDelta(), (Vector2{160.0f, 80.0f}));
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{10.0f, -20.0f}));
  EXPECT_EQ(camera->orthographicSize(), 3.6f);
  EXPECT_EQ(camera->fieldOfView(), 30.0f);
}

TEST_F(Tween_Graphics, LocalMovesOfARectBecomeItsAnchoredPosition) {
  auto rectOf = [](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->ReplaceTransform(std::make_unique<ui::RectTransform>());
    return static_cast<ui::RectTransform*>(go->transform());
  };
  ui::RectTransform* panel = rectOf("panel");
  panel->SetSizeDelta({200.0f, 100.0f});
  ui::RectTransform* badge = rectOf("badge");
  badge->SetParent(panel, false);
  badge->SetAnchorMin({0.0f, 0.0f});  // at the panel's lower-left corner, (-100, -50)
  badge->SetAnchorMax({0.0f, 0.0f});
  // With the corner at (-100, -50), the local point (30, 40) is (130, 90) as seen from the anchor.
  LocalMove(badge, {30.0f, 40.0f, 0.0f}, {.duration = 0.2f, .ease = Ease::Linear});
  // Both tweens touch z, the first ending at 0 and this one at 5; the 5 expected below needs this
  // later one to have the last word.
  LocalMoveZ(badge, 5.0f, {.duration = 0.2f});
  Step(0.1f, 2);
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{130.0f, 90.0f}));
  // The panel grows: the badge stays at its corner, where the tweens put it.
  panel->SetSizeDelta({400.0f, 100.0f});
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{130.0f, 90.0f}));
  // The corner has moved to (-200, -50), so the kept offset gives -200 + 130 = -70 and -50 + 90 =
  // 40. The anchors don't affect z.
  EXPECT_EQ(badge->localPosition(), (Vector3{-70.0f, 40.0f, 5.0f}));
}

TEST_F(Tween_Graphics, ADestroyedComponentEndsItsTweensAndNullMakesNothing) {
  GameObject* go = GameObject::Create("sprite");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  int completes = 0;
  TweenHandle fade = Fade(sprite, 0.0f, {.duration = 1.0f, .onComplete = [&] { ++completes; }});
  Step(0.25f);
  DestroyImmediate(sprite);
  // Another second would carry the fade past its duration, so a tween still alive would have
  // called onComplete by now.
  Step(0.25f, 4);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(completes, 0);
  // The cast picks an overload; a bare nullptr would fit several Fade functions and not compile.
  EXPECT_FALSE(Fade(static_cast<ui::Graphic*>(nullptr), 1.0f).IsActive());
  EXPECT_TRUE(log.Contains("TWEEN: Fade of a missing object"));
}

}  // namespace
}  // namespace engine::tween
