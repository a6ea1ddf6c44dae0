/*
 * Feeds the world's objects, then the preferences, then the last frame through one running hash,
 * so order counts as much as content. Storage and rendering join in only when built and installed;
 * compare hashes only between runs with the same parts.
 */
#include "engine/player/state_hash.h"

#include <cmath>
#include <string>

#include "engine/core/core.h"
#if QV_HAVE_STORAGE
#include "engine/storage/prefs.h"
#endif
#if QV_HAVE_RENDER
#include "engine/render/render_service.h"
#endif

namespace engine {

namespace {

// 64-bit FNV-1a.
struct Hasher {
  uint64_t h = 14695981039346656037ull;
  void Bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  // The length goes first, so "ab" then "c" differs from "a" then "bc".
  void Text(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  // Rounding hides tiny float drift: 1.6 and 1.6004 both give 1600. NaN and the infinities have no
  // rounded value, so they share INT64_MIN.
  void Number(float v) { Int(std::isfinite(v) ? std::llround(static_cast<double>(v) * 1000.0) : INT64_MIN); }
  void Vec(Vector3 v) { Number(v.x), Number(v.y), Number(v.z); }
};

void HashObject(Hasher& h, const GameObject* go) {
  const Transform* t = go->transform();
  h.Text(go->name());
  h.Int(go->activeSelf());
  h.Vec(t->localPosition());
  Quaternion q = t->localRotation();
  h.Number(q.x), h.Number(q.y), h.Number(q.z), h.Number(q.w);
  h.Vec(t->localScale());
  // The child count marks where a subtree ends; without it, a child and a following sibling could
  // hash alike.
  h.Int(t->childCount());
  for (const Transform* c : t->children()) HashObject(h, c->gameObject());
}

}  // namespace

uint64_t StateHash(Engine& engine) {
  Hasher h;
  for (const GameObject* root : engine.world().Roots()) HashObject(h, root);
#if QV_HAVE_STORAGE
  if (const Prefs* prefs = engine.TryGet<Prefs>()) h.Text(prefs->Serialize());
#endif
#if QV_HAVE_RENDER
  if (const RenderService* r = engine.TryGet<RenderService>()) {
    const Image& f = r->frame();
    h.Int(f.width), h.Int(f.height);
    h.Bytes(f.pixels.data(), f.pixels.size() * sizeof(uint32_t));
  }
#endif
  return h.h;
}

}  // namespace engine
