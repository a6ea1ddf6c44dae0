/*
 * Runs one numbered transition per scene start, moving on to `nextScene` each time. Start first
 * opens a focus left closed by the scene before, then advances the static step and hands Run the
 * number it read before advancing. Run waits, starts the effect, and loads either from the
 * effect's end callback or after a second wait.
 */
#include "module/effects/transition_tour.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/render/screen.h"
#include "module/effects/screen_effect_manager.h"

namespace Pavix::Module::ScreenEffect {

namespace {

ScreenExtension& Effects() { return *ScreenEffectManager::Instance()->Extension(); }

engine::Vector2 ScreenCentre() {
  return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

}  // namespace

const char* TransitionTour::StepName(int step) {
  static const char* names[kSteps] = {"White fade",         "Black fade",    "Loading progress", "Loading frames",
                                      "Loading with text",  "Loading skeleton", "Focus"};
  // The second modulo brings negative steps into range: -1 % 7 is -1, plus 7 is 6, which names
  // "Focus".
  return names[((step % kSteps) + kSteps) % kSteps];
}

void TransitionTour::Start() {
  if (s_focusClosed) {
    // The focus closed over the scene before: it opens over this one.
    s_focusClosed = false;
    // A focus leaves the blocker on when it ends, so this callback is what lets touches through
    // again.
    Effects().FocusOut(ScreenCentre(), 1.0f, engine::tween::Ease::OutQuad, {},
                       [] { ScreenEffectManager::Instance()->SetTouchable(false); });
  }
  const int step = s_step;
  // Stored before the coroutine starts, so the next scene's Start reads the following step; after
  // 6 it wraps to 0.
  SetNextStep(step + 1);
  if (engine::ui::Text* t = title.Get()) t->SetText(std::string("Next: ") + StepName(step));
  StartCoroutine(Run(step));
}

void TransitionTour::LoadNext() { engine::Engine::Current()->scenes().LoadScene(nextScene); }

engine::Routine TransitionTour::Run(int step) {
  engine::WaitForSeconds settle(kSettleSeconds);
  co_await settle;
  engine::Ref<TransitionTour> self(this);
  auto load = [self] {
    if (self) self->LoadNext();
  };
  ScreenExtension& effects = Effects();
  switch (step) {
    case 0:
      // The scene-loaded lambda captures nothing from this driver, because it runs once the next
      // scene has replaced it.
      effects.FadeInWithWhite(load, [] { Effects().FadeOut(); });
      co_return;
    case 1:
      effects.FadeInWithBlack(load, [] { Effects().FadeOutWithBlack(); });
      co_return;
    case 2:
      effects.ShowLoadingProgress(true, 10.0f, 0.05f, [] { Effects().HideLoadingProgress(1.0f); });
      break;
    case 3:
      effects.ShowLoadingSprite(4.0f, true, [] { Effects().HideLoadingSprite(1.0f); });
      break;
    case 4:
      effects.ShowLoadingSpriteNoBG(10.0f, true, [] { Effects().HideLoadingSpriteNoBG(1.0f); });
      break;
    case 5:
      effects.ShowLoadingSpine(load, [] { Effects().HideLoadingSpine(1.0f); });
      co_return;
    default:
      effects.FocusIn(ScreenCentre(), 1.0f, engine::tween::Ease::InQuad, {}, [self] {
        s_focusClosed = true;
        if (self) self->LoadNext();
      });
      co_return;
  }
  // The loading views: the view is up for a while before the load.
  engine::WaitForSeconds shown(1.5f);
  // These shows take no end callback, so the coroutine times the load itself: 1.5 s settling plus
  // 1.5 s shown.
  co_await shown;
  LoadNext();
}

}  // namespace Pavix::Module::ScreenEffect
