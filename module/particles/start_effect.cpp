/*
 * Gives a sprite a random direction, size and color at Start, then moves, turns, shrinks and fades
 * it in Update. The turn changes the axes the direction is measured in, so the path curves. The
 * fade, not the size, decides when the object is destroyed.
 */
#include "module/particles/start_effect.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

using namespace engine;

void StartEffect::Start() {
  _spriteRenderer = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
  _direction = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
  float size = Random::Range(minSize, maxSize);
  transform()->SetLocalScale({size, size, 0.0f});
  if (SpriteRenderer* r = _spriteRenderer.Get(); r && !colors.empty())
    r->SetColor(colors[Random::Range(0, static_cast<int>(colors.size()))]);
}

void StartEffect::Update() {
  Transform* t = transform();
  Vector3 step{_direction.x * moveSpeed, _direction.y * moveSpeed, 0.0f};
  t->SetPosition(t->position() + t->rotation() * step);
  t->Rotate({0.0f, 0.0f, 1.0f});
  float dt = Time::deltaTime();
  Vector3 s = t->localScale();
  // Clamped so a long frame stops at zero instead of overshooting into a negative scale.
  float shrink = Mathf::Clamp01(sizeSpeed * dt);
  t->SetLocalScale({Mathf::Lerp(s.x, 0.0f, shrink), Mathf::Lerp(s.y, 0.0f, shrink), s.z});
  SpriteRenderer* r = _spriteRenderer.Get();
  if (!r) return;
  Color c = r->color();
  c.a = Mathf::Lerp(c.a, 0.0f, Mathf::Clamp01(colorSpeed * dt));
  r->SetColor(c);
  // Each step removes a share of what is left (at 0.2: 1, 0.8, 0.64), so alpha may only approach
  // zero; hence the threshold.
  if (c.a <= 0.01f) Destroy(gameObject());
}
