#include "engine/skeleton/skeleton_animation.h"

#include "engine/core/transform.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() : instance_(std::make_shared<SkeletonInstance>()) {}

void SkeletonAnimation::Initialize(bool overwrite) {
  instance_->Initialize(skeletonDataAsset, initialSkinName, AnimationName, loop, overwrite, name());
}

void SkeletonAnimation::ClearState() {
  if (auto* state = AnimationState()) state->ClearTracks();
}

void SkeletonAnimation::SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset) {
  skeletonDataAsset = std::move(asset);
  Initialize(true);
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::OnEnable() { SkeletonInstance::Register(this, instance_); }

void SkeletonAnimation::OnDisable() { SkeletonInstance::Unregister(this); }

namespace {

// A row-major 2 x 3 affine map, small enough to stay in registers.
struct Affine {
  float a, b, c, d, e, f;
};

[[gnu::always_inline]] inline Affine AffineOf(const Homography& h) { return {h.m[0], h.m[1], h.m[2], h.m[3], h.m[4], h.m[5]}; }

// x then y applied first: the terms, in their order, of Homography's affine product.
[[gnu::always_inline]] inline Affine operator*(const Affine& x, const Affine& y) {
  return {x.a * y.a + x.b * y.d, x.a * y.b + x.b * y.e, x.a * y.c + x.b * y.f + x.c,
          x.d * y.a + x.e * y.d, x.d * y.b + x.e * y.e, x.d * y.c + x.e * y.f + x.f};
}

// Copied into each command before its map is written (from memory that is not
// being written, so the copy does not wait on fresh stores).
const Homography kIdentity;

}  // namespace

void SkeletonAnimation::AppendDraws(const RenderView& view, DrawList& out) {
  skeleton::Skeleton* s = Skeleton();
  if (!s) return;
  // The skeleton's plane to pixels once; each region then adds its own affine map.
  const Homography plane = view.PlaneToPixels(transform()->localToWorldMatrix());
  const bool affine = plane.IsAffine();
  const Affine planeAffine = AffineOf(plane);
  for (skeleton::Slot* slot : s->DrawOrder()) {
    const skeleton::RegionAttachment* a = slot->attachment();
    if (!a) continue;
    const Color tint = RegionTint(*s, *slot, *a);
    if (tint.a <= 0.0f) continue;
    const RegionDraw& r = sprites_.Get(s->dataPtr(), slot->data().index, *a);
    if (!r.drawable) continue;
    if (!affine) {
      const Homography h = plane * r.ToSkeletonPlane(slot->bone(), *a) * r.TexelsToLocal();
      if (RenderView::InFront(h, r.source)) out.AddQuad(r.texture, r.source, h, tint);
      continue;
    }
    // The same products in scalars, written straight into the command.
    const Affine h = planeAffine * AffineOf(r.ToSkeletonPlane(slot->bone(), *a)) * Affine{r.sx, 0, r.tx, 0, r.sy, r.ty};
    float* m = out.AddQuad(r.texture, r.source, kIdentity, tint).transform.m;
    m[0] = h.a; m[1] = h.b; m[2] = h.c;
    m[3] = h.d; m[4] = h.e; m[5] = h.f;
  }
}

}  // namespace engine
