/*
 * Builds tweens from getter and setter lambdas that hold a Ref to the component and resolve it
 * again on each call. A getter that finds nothing returns a neutral value (alpha 0, white, phase
 * 0). The overloads for the two skeleton components forward to one template each, which asks of
 * the component just a Skeleton() method.
 */
#include "engine/skeleton/skeleton_tweens.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Answers true for null after logging, so a caller can leave at once with an empty handle.
bool Missing(const Object* o, const char* what) {
  if (o) return false;
  LogWarning(std::string("TWEEN: ") + what + " of a missing skeleton; no tween made");
  return true;
}

template <class C>
tween::TweenHandle Fade(C* s, float end, tween::TweenDef def) {
  if (Missing(s, "DoFade")) return {};
  Ref<C> ref(s);
  // `def` is this function's own copy, so a target set by the caller is replaced here, before the
  // move into To.
  def.target = s;
  return tween::Tweens().To<float>(
      [ref] {
        C* c = ref.Get();
        skeleton::Skeleton* k = c ? c->Skeleton() : nullptr;
        return k ? k->color.a : 0.0f;
      },
      [ref](float a) {
        C* c = ref.Get();
        if (skeleton::Skeleton* k = c ? c->Skeleton() : nullptr) k->color.a = a;
      },
      end, std::move(def));
}

template <class C>
tween::TweenHandle SlotColor(C* s, std::string slot, Color end, tween::TweenDef def) {
  if (Missing(s, "DoSlotColor")) return {};
  Ref<C> ref(s);
  // Getter and setter each take a copy of this lambda, with its own Ref and slot name, so neither
  // refers to a local of this function after it returns.
  auto find = [ref, slot]() -> skeleton::Slot* {
    C* c = ref.Get();
    skeleton::Skeleton* k = c ? c->Skeleton() : nullptr;
    return k ? k->FindSlot(slot) : nullptr;
  };
  def.target = s;
  return tween::Tweens().To<Color>([find] { skeleton::Slot* sl = find(); return sl ? sl->color : Color::White(); },
                                   [find](Color c) { if (skeleton::Slot* sl = find()) sl->color = c; }, end,
                                   std::move(def));
}

}  // namespace

tween::TweenHandle DoFade(SkeletonAnimation* s, float endAlpha, tween::TweenDef def) { return Fade(s, endAlpha, std::move(def)); }
tween::TweenHandle DoFade(SkeletonGraphic* s, float endAlpha, tween::TweenDef def) { return Fade(s, endAlpha, std::move(def)); }

tween::TweenHandle DoSlotColor(SkeletonAnimation* s, std::string slot, Color end, tween::TweenDef def) {
  return SlotColor(s, std::move(slot), end, std::move(def));
}
tween::TweenHandle DoSlotColor(SkeletonGraphic* s, std::string slot, Color end, tween::TweenDef def) {
  return SlotColor(s, std::move(slot), end, std::move(def));
}

tween::TweenHandle DoFillPhase(Renderer* r, float endPhase, Color fill, tween::TweenDef def) {
  if (Missing(r, "DoFillPhase")) return {};
  Ref<Renderer> ref(r);
  MaterialPropertyBlock block;
  block.SetColor("_FillColor", fill);
  // Carries the present phase over, so applying the block before the first step does not move the
  // fill: at phase 0.25 the block holds 0.25 and the tween starts there.
  block.SetFloat("_FillPhase", r->propertyBlock().GetFloat("_FillPhase"));
  r->SetPropertyBlock(block);
  def.target = r;
  return tween::Tweens().To<float>(
      [ref] { Renderer* x = ref.Get(); return x ? x->propertyBlock().GetFloat("_FillPhase") : 0.0f; },
      [ref, block](float phase) mutable {
        // The lambda is mutable because it keeps its own block and rewrites just the phase in it;
        // the fill colour stays from the setup above.
        if (Renderer* x = ref.Get()) {
          block.SetFloat("_FillPhase", phase);
          x->SetPropertyBlock(block);
        }
      },
      endPhase, std::move(def));
}

}  // namespace engine
