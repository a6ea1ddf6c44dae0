/*
 * Changes scene objects at once, starts tweens on them, and carries scene or stage changes behind
 * full-screen effects. Entry points deal with a missing argument first, then pass the work to
 * shared helpers such as SlideOut, Punch and FadeToWhite. No state is kept here: running work
 * belongs to the tween manager, the screen-effect manager, Util or the ad controller, which call
 * back through lambdas holding their own copies of names and callbacks. The transform is the usual
 * tween target, and that is how a later slide or punch finds and kills an earlier one.
 */
#include "game/frame/ui_setter.h"

#include "engine/core/scene_manager.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_tweens.h"
#include "engine/tween/transform_shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/frame/enum_text.h"
#include "game/frame/game_data.h"
#include "game/frame/util.h"
#include "module/effects/screen_effect_manager.h"
#include "module/resolution/sprite_adjustment.h"
#include "module/services/admob_controller.h"
#include "module/sound/extension.h"
#include "module/sound/sound_manager.h"

namespace Tavoli::Quilvara::Scripts::Common {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::SequenceHandle;
using engine::tween::TweenDef;
using engine::tween::TweenHandle;
using engine::tween::Tweens;

namespace {

// Returns true when there is nothing to work on, so callers read as "if missing, leave". `what` is
// the public method's name, which makes the log line point at the call that failed.
bool Missing(const void* p, const char* what) {
  if (p) return false;
  engine::LogWarning(std::string("GAME: UISetter::") + what + " of a missing object; nothing done");
  return true;
}

// Both failures, a null component and a component without a skeleton, are logged here and come
// back as null, so callers need one test and no message of their own.
engine::skeleton::Skeleton* SkeletonOf(engine::SkeletonAnimation* spine, const char* what) {
  if (Missing(spine, what)) return nullptr;
  engine::skeleton::Skeleton* s = spine->Skeleton();
  if (!s) engine::LogWarning(std::string("GAME: UISetter::") + what + " on " + spine->name() + ", which has no skeleton");
  return s;
}

// An empty key means silence by choice, so it is not logged. A sound manager without an extension
// also drops the sound without a message.
void PlaySound(const std::string& key) {
  if (key.empty()) return;
  if (auto* ext = Pavix::Module::Sound::SoundManager::Instance()->Extension()) ext->Play(key);
}

// A null atlas is logged and yields a null sprite. The SetSprite overloads still pass that null to
// the component; they do not keep the previous sprite by skipping the call.
std::shared_ptr<engine::Sprite> AtlasSprite(const UISetter::Atlas& atlas, const std::string& name) {
  if (!atlas) {
    engine::LogWarning("GAME: UISetter::SetSprite without an atlas (sprite " + name + ")");
    return nullptr;
  }
  return atlas->GetSprite(name);
}

// The local x or y slide of ObjectIn and ObjectOut.
TweenHandle Slide(engine::Transform* t, float endValue, bool isVertical, TweenDef def) {
  // `def` is moved in both arms, which is sound because the conditional operator evaluates only
  // one of them.
  return isVertical ? engine::tween::LocalMoveY(t, endValue, std::move(def))
                    : engine::tween::LocalMoveX(t, endValue, std::move(def));
}

// ObjectOut and ObjectOutActive: kill, then a sequence on the transform.
SequenceHandle SlideOut(engine::GameObject* obj, float endValue, bool isVertical, float duration,
                        const std::string& soundKey, bool deactivate) {
  // `obj` is used untested here: both callers have already turned a null object away.
  engine::Transform* t = obj->transform();
  // The kill comes before the new sequence is built, since that sequence has the same target and
  // would be killed too. Not completing the old tweens lets the slide start from where the object
  // stands now instead of jumping to an earlier end value.
  Tweens().KillTarget(t, false);
  SequenceHandle seq = Tweens().Sequence({.target = engine::Ref<engine::Object>(t)});
  // As the first step of the sequence, the sound plays when the sequence starts running, not when
  // this function is called.
  if (!soundKey.empty()) seq.AppendCallback([soundKey] { PlaySound(soundKey); });
  seq.Append(Slide(t, endValue, isVertical, {.duration = duration, .ease = Ease::InBack}));
  if (deactivate) {
    // The callback runs `duration` seconds later, when the object may be destroyed. The Ref then
    // gives null and the step does nothing, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> ref(obj);
    seq.AppendCallback([ref] {
      if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    });
  }
  return seq;
}

TweenHandle Punch(engine::GameObject* obj, float duration, int vibrato) {
  engine::Transform* t = obj->transform();
  // Completing, not just killing, matters here: an earlier punch is taken to its end, so the new
  // one measures from the resting scale. Repeated taps would otherwise build on a half-squashed
  // shape. A slide running on the same transform is also finished at once.
  Tweens().KillTarget(t, true);
  // The object grows wider by 0.1 as it gets flatter by 0.1, which reads as a squash; z takes no
  // part.
  return engine::tween::PunchScale(t, {0.1f, -0.1f, 0.0f}, {.duration = duration}, vibrato, 1.0f);
}

}  // namespace

// --- Activation, sprites, sorting ---

void UISetter::SetActive(engine::GameObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}
void UISetter::SetActive(engine::Component* component, bool active) {
  if (component) component->gameObject()->SetActive(active);
}
// The cast selects the Component overload. Without it the call would resolve to this same function
// and recurse without end. A null pointer stays null through the cast and is skipped there.
void UISetter::SetActive(engine::Renderer* renderer, bool active) {
  SetActive(static_cast<engine::Component*>(renderer), active);
}
void UISetter::SetActive(engine::SkeletonAnimation* spine, bool active) {
  SetActive(static_cast<engine::Component*>(spine), active);
}

// The sprite renderer wins when an object has both components. An object with neither is left
// alone without a log line.
void UISetter::SetSprite(engine::GameObject* obj, const Atlas& atlas, const std::string& name) {
  if (!obj) return;
  if (auto* ren = obj->GetComponent<engine::SpriteRenderer>()) SetSprite(ren, atlas, name);
  else if (auto* img = obj->GetComponent<engine::ui::Image>()) SetSprite(img, atlas, name);
}
void UISetter::SetSprite(engine::ui::Image* img, const Atlas& atlas, const std::string& name) {
  if (img) img->SetSprite(AtlasSprite(atlas, name));
}
void UISetter::SetImage(engine::ui::Image* img, const Atlas& atlas, const std::string& name) {
  SetSprite(img, atlas, name);
}
void UISetter::SetSprite(engine::SpriteRenderer* ren, const Atlas& atlas, const std::string& name) {
  if (ren) ren->SetSprite(AtlasSprite(atlas, name));
}

// A missing renderer reports 0, which is also a valid order, so the result alone does not tell the
// two cases apart.
int UISetter::GetOrder(const engine::SpriteRenderer* renderer) {
  return Missing(renderer, "GetOrder") ? 0 : renderer->sortingOrder();
}
int UISetter::GetOrder(const engine::SkeletonAnimation* spine) {
  return Missing(spine, "GetOrder") ? 0 : spine->sortingOrder();
}
void UISetter::SetOrder(engine::SpriteRenderer* renderer, int order) {
  if (!Missing(renderer, "SetOrder")) renderer->SetSortingOrder(order);
}
void UISetter::SetOrder(engine::SkeletonAnimation* spine, int order) {
  if (!Missing(spine, "SetOrder")) spine->SetSortingOrder(order);
}

// --- Skeletons ---

void UISetter::SetSpine(engine::SkeletonAnimation* spine, const std::string& path) {
  // Tested here as well as in the other overload, so that no resource is loaded for a missing
  // component.
  if (Missing(spine, "SetSpine")) return;
  SetSpine(spine, engine::Resources::Load<engine::SkeletonDataAsset>(path + "_SkeletonData"));
}

void UISetter::SetSpine(engine::SkeletonAnimation* spine, std::shared_ptr<engine::SkeletonDataAsset> dataAsset) {
  if (Missing(spine, "SetSpine")) return;
  spine->SetSkeletonDataAsset(std::move(dataAsset));
  // The rebuild has to follow the new data asset, and the skeleton is fetched only after it,
  // because a pointer taken earlier would belong to the old data.
  spine->Initialize(true);
  // This asks about the whole hierarchy: an object that is itself active under an inactive parent
  // is not posed.
  if (spine->gameObject()->activeInHierarchy() && spine->Skeleton()) spine->Skeleton()->SetToSetupPose();
}

void UISetter::SetSkin(engine::SkeletonAnimation* spine, const std::string& skinName) {
  if (Missing(spine, "SetSkin")) return;
  engine::GameObject* go = spine->gameObject();
  // Only the object's own flag is read and restored. Under an inactive parent the object stays
  // inactive in the hierarchy even after SetActive(true).
  const bool wasActive = go->activeSelf();
  if (!wasActive) go->SetActive(true);
  if (engine::skeleton::Skeleton* s = SkeletonOf(spine, "SetSkin")) {
    s->SetSkin(skinName);
    // Follows SetSkin because the slots take their setup attachments from the skin now in force;
    // before it, they would be filled from the old one.
    s->SetSlotsToSetupPose();
  }
  // Stored even when there was no skeleton to change, so the choice of skin is not lost with the
  // logged failure.
  spine->initialSkinName = skinName;
  if (!wasActive) go->SetActive(false);
}

void UISetter::SetColor(engine::SkeletonAnimation* spine, engine::Color c) {
  // Dividing by 255 maps 255 to 1.0 and 51 to 0.2. A colour already in 0..1 would come out almost
  // black and transparent. Alpha is overwritten too, including a value that a fade has just set.
  if (engine::skeleton::Skeleton* s = SkeletonOf(spine, "SetColor"))
    s->color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void UISetter::SetColor(engine::SpriteRenderer* sprite, engine::Color c) {
  if (!Missing(sprite, "SetColor")) sprite->SetColor({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
}

TweenHandle UISetter::DoFadeSpine(engine::SkeletonAnimation* spine, float fromValue, float endValue, float duration,
                                  Callback completeCallback) {
  // One yoyo loop is a single one-way run, so a fade is a blink with `loop` 1.
  return DoBlinkSpine(spine, fromValue, endValue, duration, 1, std::move(completeCallback));
}

TweenHandle UISetter::DoBlinkSpine(engine::SkeletonAnimation* spine, float fromValue, float endValue, float duration,
                                   int loop, Callback completeCallback) {
  // The name in the log is chosen by `loop`, so a direct blink with one loop is also reported as
  // DoFadeSpine.
  engine::skeleton::Skeleton* s = SkeletonOf(spine, loop == 1 ? "DoFadeSpine" : "DoBlinkSpine");
  if (!s) return {};
  // Written at once, so the skeleton shows the start alpha before the first tween step, and the
  // tween, which is given no start value, begins from it. Each loop is one way and lasts
  // `duration`: from 0 to 1 with 3 loops of 0.2 s takes 0.6 s and ends at 1, while 2 loops end
  // back at 0.
  s->color.a = fromValue;
  return engine::DoFade(spine, endValue,
                        {.duration = duration, .ease = Ease::Linear, .loops = loop, .loopType = LoopType::Yoyo,
                         .onComplete = std::move(completeCallback)});
}

TweenHandle UISetter::DoFillColorSpine(engine::SkeletonAnimation* spine, float fromValue, float endValue,
                                       engine::Color color, float duration, int loop, Callback completeCallback) {
  if (Missing(spine, "DoFillColorSpine")) return {};
  // Here the start value travels inside the tween definition; DoBlinkSpine writes it to the
  // skeleton beforehand.
  return engine::DoFillPhase(spine, endValue, color,
                             {.duration = duration, .ease = Ease::Linear, .loops = loop, .loopType = LoopType::Yoyo,
                              .fromValue = engine::tween::FromValue(fromValue),
                              .onComplete = std::move(completeCallback)});
}

TweenHandle UISetter::SetSlotColor(engine::SkeletonAnimation* skelAni, const std::string& slotName,
                                   engine::Color value, float duration) {
  if (Missing(skelAni, "SetSlotColor")) return {};
  return engine::DoSlotColor(skelAni, slotName, value, {.duration = duration});
}

std::shared_ptr<engine::skeleton::TrackEntry> UISetter::SetAnimation(engine::SkeletonAnimation* spine,
                                                                     const std::string& aniName, bool loop,
                                                                     Callback callback) {
  auto entry = SetAnimation(0, spine, aniName, loop, std::move(callback));
  // A null component was already logged by the overload below, hence the test of `spine`. What
  // remains is an unknown name or an absent animation state.
  if (!entry && spine)
    engine::LogWarning("GAME: UISetter::SetAnimation: \"" + aniName + "\" cannot play on " + spine->name() +
                       "; its callback will not run");
  return entry;
}

std::shared_ptr<engine::skeleton::TrackEntry> UISetter::SetAnimation(int track, engine::SkeletonAnimation* spine,
                                                                     const std::string& aniName, bool loop,
                                                                     Callback callback) {
  if (Missing(spine, "SetAnimation")) return nullptr;
  engine::skeleton::AnimationState* state = spine->AnimationState();
  // Unlike the track 0 overload, this one adds no message when the state or the entry is null; the
  // null result is the only sign.
  if (!state) return nullptr;
  auto entry = state->SetAnimation(track, aniName, loop);
  // The listener hangs on this entry, not on the state, so an animation set later on the same
  // track does not trigger it.
  if (entry && callback) entry->Complete.AddListener([cb = std::move(callback)](engine::skeleton::TrackEntry*) { cb(); });
  return entry;
}

TweenHandle UISetter::SetReverseAnimation(engine::SkeletonAnimation* spine, const std::string& aniName,
                                          float durationRate, Callback callback) {
  auto entry = SetAnimation(spine, aniName, false);
  if (!entry) return {};
  const float length = entry->AnimationEnd();
  // With time scale 0 the animation state no longer advances the entry. Otherwise its forward step
  // would work against the tween, which is meant to be the sole driver of the track time.
  entry->SetTimeScale(0.0f);
  entry->SetTrackTime(length);
  // The rate stretches the run: a 2 s animation at rate 0.5 rewinds in 1 s, at rate 2 in 4 s. The
  // lambdas share ownership of the entry, so it lives as long as the tween needs it.
  return Tweens().To<float>([entry] { return entry->TrackTime(); }, [entry](float t) { entry->SetTrackTime(t); },
                            0.0f,
                            {.duration = length * durationRate,
                             .target = engine::Ref<engine::Object>(spine),
                             .onComplete = [entry, cb = std::move(callback)] {
                               // Restored before the callback, which may therefore start another
                               // animation or adjust this entry without being overruled. Only
                               // completion gets here: a tween killed without completing leaves
                               // the entry standing still.
                               entry->SetTimeScale(1.0f);
                               if (cb) cb();
                             }});
}

// --- House tweens ---

TweenHandle UISetter::ObjectIn(engine::GameObject* obj, float endValue, bool isVertical, float duration,
                               const std::string& soundKey) {
  if (Missing(obj, "ObjectIn")) return {};
  engine::Transform* t = obj->transform();
  // This also removes a running ObjectOut, whose last step would otherwise deactivate the object
  // that is now being shown.
  Tweens().KillTarget(t, false);
  obj->SetActive(true);
  TweenDef def{.duration = duration, .ease = Ease::OutBack};
  // Tied to the tween's start, so a delay the caller adds to the returned handle can hold the
  // sound back with the move.
  if (!soundKey.empty()) def.onStart = [soundKey] { PlaySound(soundKey); };
  return Slide(t, endValue, isVertical, std::move(def));
}

SequenceHandle UISetter::ObjectOut(engine::GameObject* obj, float endValue, bool isVertical, float duration,
                                   const std::string& soundKey) {
  if (Missing(obj, "ObjectOut")) return {};
  return SlideOut(obj, endValue, isVertical, duration, soundKey, true);
}

SequenceHandle UISetter::ObjectOutActive(engine::GameObject* obj, float endValue, bool isVertical, float duration) {
  if (Missing(obj, "ObjectOutActive")) return {};
  // The empty key makes the slide silent, and `false` leaves out the closing deactivation step.
  return SlideOut(obj, endValue, isVertical, duration, {}, false);
}

TweenHandle UISetter::StickerIn(engine::GameObject* obj, float duration) {
  if (Missing(obj, "StickerIn")) return {};
  // Switched off before the slide so that anchoring and the tween do not both set the position.
  // StickerOut does not switch it on again.
  if (auto* anchor = obj->GetComponent<Pavix::Module::Resolution::SpriteAdjustment>()) anchor->updateAnchor = false;
  // Relative movement needs no known resting place: a sticker at local x 5 goes to 1.91, and
  // StickerOut brings it back to 5. Neither slide kills earlier tweens, so the way back fits only
  // once the way in has finished.
  return engine::tween::LocalMoveX(obj->transform(), -kStickerSlide,
                                   {.duration = duration, .ease = Ease::OutBack, .relative = true});
}

TweenHandle UISetter::StickerOut(engine::GameObject* obj, float duration) {
  if (Missing(obj, "StickerOut")) return {};
  return engine::tween::LocalMoveX(obj->transform(), kStickerSlide,
                                   {.duration = duration, .ease = Ease::InBack, .relative = true});
}

SequenceHandle UISetter::ObjectCurve(engine::GameObject* obj, engine::Vector3 endValue, float duration) {
  if (Missing(obj, "ObjectCurve")) return {};
  engine::Transform* t = obj->transform();
  // Decided once, from the position at the time of the call. Equal heights count as not rising.
  const bool rising = t->position().y < endValue.y;
  SequenceHandle seq = Tweens().Sequence({.target = engine::Ref<engine::Object>(t)});
  // Opposite easings on the two axes bend the path; equal ones would give a straight line. Rising
  // from (0, 0) to (4, 4), the halfway point is (1, 3): up first, then across. Falling from (0, 4)
  // to (4, 0), it is (3, 3): across first, then down. Join makes y run alongside x instead of
  // after it.
  seq.Append(engine::tween::MoveX(t, endValue.x, {.duration = duration, .ease = rising ? Ease::InQuad : Ease::OutQuad}));
  seq.Join(engine::tween::MoveY(t, endValue.y, {.duration = duration, .ease = rising ? Ease::OutQuad : Ease::InQuad}));
  return seq;
}

TweenHandle UISetter::ObjectDirectMove(engine::GameObject* obj, engine::Vector3 endValue, float duration) {
  if (Missing(obj, "ObjectDirectMove")) return {};
  // All three world coordinates are tweened, so z moves as well, unlike in ObjectCurve.
  return engine::tween::Move(obj->transform(), endValue, {.duration = duration, .ease = Ease::Linear});
}

TweenHandle UISetter::Ggulung(engine::GameObject* obj) {
  return Missing(obj, "Ggulung") ? TweenHandle{} : Punch(obj, 0.3f, 1);
}

TweenHandle UISetter::Jjibu(engine::GameObject* obj) {
  return Missing(obj, "Jjibu") ? TweenHandle{} : Punch(obj, 0.5f, 8);
}

SequenceHandle UISetter::Tween_Jelly(engine::GameObject* obj, bool baseScaleOne) {
  if (Missing(obj, "Tween_Jelly")) return {};
  engine::Transform* t = obj->transform();
  const engine::Vector3 s = t->localScale();
  // Earlier tweens are not killed, so with `baseScaleOne` false a call in mid-wobble takes the
  // momentary scale as its base. A fixed base of 1 avoids that for objects that rest at scale 1.
  const float bx = baseScaleOne ? 1.0f : s.x;
  const float by = baseScaleOne ? 1.0f : s.y;
  struct Step { float x, y, seconds; };
  const Step steps[] = {{1.1f, 0.9f, 0.1f}, {1.0f, 1.0f, 0.08f}, {1.04f, 0.96f, 0.06f}, {1.0f, 1.0f, 0.04f}};
  SequenceHandle seq = Tweens().Sequence({.target = engine::Ref<engine::Object>(t)});
  // The swings shrink and shorten, 0.28 s in all. With a base of (2, 2) the first step goes to
  // (2.2, 1.8) and the second back to (2, 2).
  for (const Step& step : steps)
    seq.Append(engine::tween::Scale(t, engine::Vector3{step.x * bx, step.y * by, 0.0f},
                                    {.duration = step.seconds, .ease = Ease::OutBack}));
  return seq;
}

SequenceHandle UISetter::NontouchScaling(engine::Transform* tr) {
  if (Missing(tr, "NontouchScaling")) return {};
  // Read once, so both pulses return to exactly this scale and no rounding builds up between them.
  // A scale of 2 goes 2.2, 2, 2.2, 2 in 0.8 s.
  const engine::Vector3 s = tr->localScale();
  SequenceHandle seq = Tweens().Sequence({.target = engine::Ref<engine::Object>(tr)});
  for (int i = 0; i < 2; ++i) {
    seq.Append(engine::tween::Scale(tr, s * 1.1f, {.duration = 0.2f}));
    seq.Append(engine::tween::Scale(tr, s, {.duration = 0.2f}));
  }
  return seq;
}

SequenceHandle UISetter::Tween_TouchGuide_Wait_Scale(engine::Transform* trans, float scale, Callback startCallback,
                                                     Callback endClaaback) {
  if (Missing(trans, "Tween_TouchGuide_Wait_Scale")) return {};
  // With -1 loops the sequence does not end by itself: the caller has to kill the returned handle,
  // or the transform has to be destroyed. Both callbacks run again in every round and must bear
  // repetition.
  SequenceHandle seq = Tweens().Sequence({.delay = 4.0f, .loops = -1, .target = engine::Ref<engine::Object>(trans)});
  seq.AppendCallback([cb = std::move(startCallback)] {
    // Calling an empty std::function throws, and both callbacks default to empty.
    if (cb) cb();
  });
  // The loop count has to be even: four one-way runs of 0.1 s end at the scale they began with,
  // where an odd count would leave the object at `scale`.
  seq.Append(engine::tween::Scale(trans, scale,
                                  {.duration = 0.1f, .ease = Ease::Linear, .loops = 4, .loopType = LoopType::Yoyo}));
  seq.AppendCallback([cb = std::move(endClaaback)] {
    if (cb) cb();
  });
  return seq;
}

// --- Scene transitions --------------------------------------------------------------

namespace {

using Pavix::Module::ScreenEffect::ScreenEffectManager;
using ScreenEffectType = UISetter::ScreenEffectType;

// Dereferenced without a test, so the manager has to exist before any transition is started.
// Callbacks below call this again when they run and hold no reference from the start of the
// effect.
ScreenEffectManager& Effects() { return *ScreenEffectManager::Instance(); }

// `count` frames "<prefix>_<race>_<i>".
Pavix::Module::ScreenEffect::SpriteList LoadFrames(const std::string& prefix, const std::string& race, int count) {
  Pavix::Module::ScreenEffect::SpriteList frames;
  // Numbering starts at 0: a count of 2 loads the names ending in _0 and _1. Results are added
  // untested, so the list has `count` entries.
  for (int i = 0; i < count; ++i)
    frames.push_back(engine::Resources::Load<engine::Sprite>(prefix + "_" + race + "_" + std::to_string(i)));
  return frames;
}

// Frame 0 on the view's animation image, at its native size.
void ShowFirstFrame(engine::ui::Image* image, const Pavix::Module::ScreenEffect::SpriteList& frames) {
  if (!image || frames.empty()) return;
  image->SetSprite(frames[0]);
  // Comes after the sprite is set, because the native size is that of the sprite shown.
  image->SetNativeSize();
}

// The loading art of the chosen princess on the transition's view.
void SetLoadingArt(ScreenEffectType type) {
  // The text of the enum value becomes part of the resource names, so changing it means renaming
  // the art too. Types other than the two loading views leave everything untouched.
  const std::string race = EnumText(GameData::Instance()->selectRace);
  if (type == ScreenEffectType::LoadingProgress) {
    auto* view = Effects().LoadingProgress();
    if (!view) return;
    if (auto* back = view->backGroundImage.Get())
      back->SetSprite(engine::Resources::Load<engine::Sprite>("Loading/loading_back_0_" + race));
    view->animationSprites = LoadFrames("Loading/loading_bar_princess", race, 2);
    ShowFirstFrame(view->animationImage.Get(), view->animationSprites);
  } else if (type == ScreenEffectType::LoadingAnimation) {
    auto* view = Effects().LoadingSprite();
    if (!view) return;
    view->animationSprites = LoadFrames("Loading/loading_bar_tuffaloo", race, 3);
    ShowFirstFrame(view->animationImage.Get(), view->animationSprites);
  }
}

}  // namespace

void UISetter::OnMoveToScene(const std::string& sceneName, ScreenEffectType screenEffectType,
                             Callback onMiddleComplete, Callback onComplete) {
  switch (screenEffectType) {
    case ScreenEffectType::Fade:
      // This is the FadeInWithWhite of the effect manager's extension, not the UISetter method of
      // the same name, and it involves no ad.
      Effects().Extension()->FadeInWithWhite(
          [sceneName, mid = std::move(onMiddleComplete)] {
            // Runs before the load is requested, while the screen is covered and the old scene is
            // still there.
            if (mid) mid();
            engine::Engine::Current()->scenes().LoadScene(sceneName);
          },
          [end = std::move(onComplete)] {
            Effects().Extension()->FadeOut({}, {});
            if (end) end();
          });
      break;
    case ScreenEffectType::LoadingProgress:
      // The loading art is not chosen here; ShowInterstitialAds is what sets it on the view.
      Util::Instance()->LoadSceneAsyncWithProgress(sceneName, std::move(onMiddleComplete), std::move(onComplete));
      break;
    case ScreenEffectType::LoadingAnimation:
      Util::Instance()->LoadSceneAsyncWithSprite(sceneName, std::move(onMiddleComplete), std::move(onComplete));
      break;
    // Neither callback runs for other types, so a caller must not wait on them.
    default:
      break;
  }
}

void UISetter::ShowInterstitialAds(ScreenEffectType effectType, Callback onEnded) {
  SetLoadingArt(effectType);
  if (!Util::IsInternetConnect()) {
    Util::Instance()->InternetErrorPopup();
    // `onEnded` is dropped here, so a flow that continues in it stops at the popup. The art has
    // been set by then, but no view has been shown.
    return;
  }
  auto* effects = Effects().Extension();
  if (effectType == ScreenEffectType::LoadingProgress) effects->ShowLoadingProgress(false, 8.0f, 0.05f, {});
  if (effectType == ScreenEffectType::LoadingAnimation) effects->ShowLoadingSprite(4.0f, true, {});
  // The ad is offered for other effect types too, just without a view. The lambda owns copies
  // because the ad ends long after this call has returned.
  AdmobController::ShowInterstitialAds([effectType, onEnded = std::move(onEnded)] {
    if (effectType == ScreenEffectType::LoadingProgress) {
      // The view is looked up again at this point, since it may have gone while the ad was up.
      if (auto* view = Effects().LoadingProgress()) view->gameObject()->SetActive(false);
    }
    if (onEnded) onEnded();
  });
}

void UISetter::FadeToWhite(Callback atWhite) {
  ScreenEffectManager& effects = Effects();
  // Going by its use here, true puts the touch blocker on and false takes it off, the reverse of
  // what the name suggests.
  effects.SetTouchable(true);
  Pavix::Module::ScreenEffect::Fade* fade = effects.Fade();
  if (!fade) return;
  fade->SetColor(engine::Color::White());
  fade->Change(1.0f, 0.8f, engine::tween::Ease::Linear, std::move(atWhite));
}

void UISetter::EndWhiteFade(const Callback& endCallback) {
  Effects().SetTouchable(false);
  // Runs while the screen is still white, so changes it makes to the stage stay hidden until the
  // fade out. Touches are released before it, which lets the callback block them again and have
  // that last.
  if (endCallback) endCallback();
  Effects().Extension()->FadeOut({}, {});
}

void UISetter::FadeInWithWhiteShowInterstitialAds(Callback middleCallback, Callback endCallback) {
  // Tested before the fade starts, so that offline the screen does not turn white with nothing to
  // clear it.
  if (!Util::IsInternetConnect()) {
    Util::Instance()->InternetErrorPopup();
    return;
  }
  FadeToWhite([mid = std::move(middleCallback), end = std::move(endCallback)] {
    if (mid) mid();
    // `end` is copied into the inner lambda, as the outer one may be destroyed once the fade has
    // called it.
    AdmobController::ShowInterstitialAds([end] { EndWhiteFade(end); });
  });
}

void UISetter::FadeInWithWhite(Callback endCallback) {
  // Despite the plain name, this variant offers the ad and needs a connection;
  // FadeInWithWhiteNoInterstitialAds is the one that runs offline.
  FadeInWithWhiteShowInterstitialAds({}, std::move(endCallback));
}

void UISetter::FadeInWithWhiteNoInterstitialAds(Callback endCallback) {
  FadeToWhite([end = std::move(endCallback)] { EndWhiteFade(end); });
}

}  // namespace Tavoli::Quilvara::Scripts::Common
