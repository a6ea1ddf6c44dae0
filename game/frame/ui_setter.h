// UISetter: the game's small helpers for scene objects, written once so every
// scene moves the house way: activation and sprites that skip absent objects,
// sorting orders, skeleton data, skins, colours and animations, and the house
// tweens (objects sliding in with an overshoot, squash punches, curved flights,
// jelly wobbles, idle pulses).
//
// Static only. Tweens go to the engine's tween manager (the object's transform or
// the component is the target, so a destroyed object ends them quietly) and run
// in the Tweens phase; every house tween returns its tween or sequence for the
// caller to chain, kill or wait on. ObjectIn, ObjectOut, ObjectOutActive,
// Ggulung and Jjibu first kill every tween on the object's transform (the first
// three without completing them, the punches completing them). The activation
// and sprite helpers skip null arguments; the others log and return an inactive
// handle for a missing object. Durations are seconds of scaled time. Colours of
// the two SetColor helpers have channels 0..255; all other colours 0..1.
//
// Scene changes: OnMoveToScene runs one of the three transitions (white fade,
// progress view, frame view) around the load; ShowInterstitialAds puts up the
// transition's loading art and view and offers an interstitial first; the
// FadeInWithWhite family is the white cut between two stages. Without a
// connection the ad offers open the internet-error popup and call nothing back.
// The callbacks outlive the calling scene (the loads run on the kept Util and
// the screen-effect manager): a caller reaches its own objects through Refs.
// Main thread only; safe from tween and animation callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/track_entry.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "module/effects/screen_data.h"

namespace Tavoli::Quilvara::Scripts::Common {

class UISetter {
 public:
  UISetter() = delete;
  using Callback = std::function<void()>;
  using Atlas = std::shared_ptr<engine::SpriteAtlas>;

  // Activation of the object (of the component); nothing for null.
  static void SetActive(engine::GameObject* obj, bool active);
  static void SetActive(engine::Component* component, bool active);
  static void SetActive(engine::Renderer* renderer, bool active);
  static void SetActive(engine::SkeletonAnimation* spine, bool active);

  // The atlas's sprite `name` (a copy named name + "(Clone)"). On an object: its
  // sprite renderer, else its UI image. Nothing for a null object or component.
  static void SetSprite(engine::GameObject* obj, const Atlas& atlas, const std::string& name);
  static void SetSprite(engine::ui::Image* img, const Atlas& atlas, const std::string& name);
  static void SetImage(engine::ui::Image* img, const Atlas& atlas, const std::string& name);
  static void SetSprite(engine::SpriteRenderer* ren, const Atlas& atlas, const std::string& name);

  // Sorting order of a sprite renderer or a skeleton's renderer.
  static int GetOrder(const engine::SpriteRenderer* renderer);
  static int GetOrder(const engine::SkeletonAnimation* spine);
  static void SetOrder(engine::SpriteRenderer* renderer, int order);
  static void SetOrder(engine::SkeletonAnimation* spine, int order);

  // New skeleton data (resource `path` + "_SkeletonData", or given), rebuilt; in
  // the setup pose when the object is active.
  static void SetSpine(engine::SkeletonAnimation* spine, const std::string& path);
  static void SetSpine(engine::SkeletonAnimation* spine, std::shared_ptr<engine::SkeletonDataAsset> dataAsset);
  // Skin, slots to the setup pose, and the skin kept as the initial one; an
  // inactive object is activated for the change and deactivated again.
  static void SetSkin(engine::SkeletonAnimation* spine, const std::string& skinName);
  // Colour with channels 0..255.
  static void SetColor(engine::SkeletonAnimation* spine, engine::Color color255);
  static void SetColor(engine::SpriteRenderer* sprite, engine::Color color255);

  // Skeleton alpha from `fromValue` to `endValue`, Linear; the blink goes back and
  // forth `loop` times (yoyo). The callback runs after the last loop.
  static engine::tween::TweenHandle DoFadeSpine(engine::SkeletonAnimation* spine, float fromValue, float endValue,
                                                float duration, Callback completeCallback = {});
  static engine::tween::TweenHandle DoBlinkSpine(engine::SkeletonAnimation* spine, float fromValue, float endValue,
                                                 float duration, int loop, Callback completeCallback = {});
  // A fresh property block with "_FillColor" = `color`; "_FillPhase" from
  // `fromValue` to `endValue`, Linear, `loop` times back and forth.
  static engine::tween::TweenHandle DoFillColorSpine(engine::SkeletonAnimation* spine, float fromValue, float endValue,
                                                     engine::Color color, float duration, int loop,
                                                     Callback completeCallback = {});
  // The slot's colour (all four channels) to `value`, default ease; the slot is
  // looked up at every step.
  static engine::tween::TweenHandle SetSlotColor(engine::SkeletonAnimation* skelAni, const std::string& slotName,
                                                 engine::Color value, float duration);

  // Plays `aniName` on track 0; `callback` at every completion of the entry (each
  // loop's end when looping). A name the skeleton lacks is logged; nothing plays
  // and the callback never runs (null entry).
  static std::shared_ptr<engine::skeleton::TrackEntry> SetAnimation(engine::SkeletonAnimation* spine,
                                                                    const std::string& aniName, bool loop,
                                                                    Callback callback = {});
  // The same on a given track.
  static std::shared_ptr<engine::skeleton::TrackEntry> SetAnimation(int track, engine::SkeletonAnimation* spine,
                                                                    const std::string& aniName, bool loop,
                                                                    Callback callback = {});
  // Plays `aniName` backwards on track 0: its time stands still while a tween
  // takes the track time from the end to 0 over duration x durationRate; at the
  // end the entry's time scale is 1 again and `callback` runs.
  static engine::tween::TweenHandle SetReverseAnimation(engine::SkeletonAnimation* spine, const std::string& aniName,
                                                        float durationRate = 1.0f, Callback callback = {});

  // House tweens.
  // Activates `obj` and slides its local x (y when vertical) to `endValue`, OutBack;
  // `soundKey` plays as the move starts (when not empty).
  static engine::tween::TweenHandle ObjectIn(engine::GameObject* obj, float endValue, bool isVertical, float duration,
                                             const std::string& soundKey = {});
  // Slides out, InBack, with the sound at the start; deactivates `obj` at the end.
  static engine::tween::SequenceHandle ObjectOut(engine::GameObject* obj, float endValue, bool isVertical,
                                                 float duration, const std::string& soundKey = {});
  // The same slide, silent, leaving the object active.
  static engine::tween::SequenceHandle ObjectOutActive(engine::GameObject* obj, float endValue, bool isVertical,
                                                       float duration);
  // Stops the object's screen anchoring, then local x by -3.09 (relative), OutBack.
  static engine::tween::TweenHandle StickerIn(engine::GameObject* obj, float duration);
  // Local x by +3.09 (relative), InBack.
  static engine::tween::TweenHandle StickerOut(engine::GameObject* obj, float duration);
  // World x and y to the target's together; rising (starting below it): x InQuad,
  // y OutQuad; otherwise x OutQuad, y InQuad. z stays.
  static engine::tween::SequenceHandle ObjectCurve(engine::GameObject* obj, engine::Vector3 endValue, float duration);
  // World move, Linear.
  static engine::tween::TweenHandle ObjectDirectMove(engine::GameObject* obj, engine::Vector3 endValue,
                                                     float duration);
  // A single squash: scale punch (0.1, -0.1, 0), 0.3 s, vibrato 1, elasticity 1.
  static engine::tween::TweenHandle Ggulung(engine::GameObject* obj);
  // A wobble: the same punch over 0.5 s with vibrato 8.
  static engine::tween::TweenHandle Jjibu(engine::GameObject* obj);
  // Four scale steps around the base (1, 1 or the current x, y), each OutBack:
  // (1.1, 0.9) 0.1 s, (1, 1) 0.08 s, (1.04, 0.96) 0.06 s, (1, 1) 0.04 s; z scale 0.
  static engine::tween::SequenceHandle Tween_Jelly(engine::GameObject* obj, bool baseScaleOne);
  // A double pulse of the current scale to 1.1 times and back, 0.2 s a step.
  static engine::tween::SequenceHandle NontouchScaling(engine::Transform* tr);
  // Forever, after a 4 s lead-in each round: `startCallback`, the uniform scale to
  // `scale` and back twice (0.1 s a way, Linear), `endClaaback`.
  static engine::tween::SequenceHandle Tween_TouchGuide_Wait_Scale(engine::Transform* trans, float scale,
                                                                   Callback startCallback = {},
                                                                   Callback endClaaback = {});

  // --- Scene transitions ---
  using ScreenEffectType = Pavix::Module::ScreenEffect::ScreenData::ScreenEffectType;
  // Fade: white in (1 s), at full white `onMiddleComplete` and the load; once the
  // scene has loaded the fade out (1 s) starts and `onComplete` runs. Progress
  // and animation: the Util loaders. Any other type does nothing.
  static void OnMoveToScene(const std::string& sceneName, ScreenEffectType screenEffectType,
                            Callback onMiddleComplete, Callback onComplete);
  // The loading art of the race (progress: background and two frames; animation:
  // three frames) is set first; then, when connected, the view is shown and an
  // interstitial offered; after it the progress view is switched off (the loader
  // shows it again) and `onEnded` runs. Offline: the internet-error popup only.
  static void ShowInterstitialAds(ScreenEffectType effectType, Callback onEnded);
  // Touches blocked, the fade white and opaque over 0.8 s (Linear); at full white
  // `middleCallback` and the interstitial; after it touches let through,
  // `endCallback` and the fade out (1 s). Offline: the popup only.
  static void FadeInWithWhiteShowInterstitialAds(Callback middleCallback, Callback endCallback);
  static void FadeInWithWhite(Callback endCallback);
  // The same fade with no connection test, no ad and no middle callback.
  static void FadeInWithWhiteNoInterstitialAds(Callback endCallback);

  static constexpr float kStickerSlide = 3.09f;

 private:
  // The 0.8 s white fade with the blocker on; `atWhite` runs at full white.
  static void FadeToWhite(Callback atWhite);
  // Blocker off, `endCallback`, the fade out.
  static void EndWhiteFade(const Callback& endCallback);
};

}  // namespace Tavoli::Quilvara::Scripts::Common
