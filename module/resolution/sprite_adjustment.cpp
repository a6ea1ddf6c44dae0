#include "module/resolution/sprite_adjustment.h"

#include "module/resolution/resolution_manager.h"

namespace Pavix::Module::Resolution {

using engine::Vector2;

void SpriteAdjustment::Awake() {
  ResolutionManager::Instance()->OnChangedResolution.AddListener([this] { UpdateAnchor(); }, this);
}

void SpriteAdjustment::Update() {
  if (updateAnchor) StartCoroutine(CUpdateAnchor());
}

// The listener lasts as long as the component, enabled or not; only the per-frame
// update follows `enabled`. A disabled component hosts no routine, so the manager
// hosts the wait; the component is read again through its Ref after it.
void SpriteAdjustment::UpdateAnchor() {
  if (!gameObject()->activeInHierarchy()) return;
  ResolutionManager::Instance()->StartCoroutine(CPlaceAtEndOfFrame(engine::Ref<SpriteAdjustment>(this)));
}

engine::Routine SpriteAdjustment::CUpdateAnchor() {
  engine::WaitForEndOfFrame end;
  co_await end;
  Place();
}

engine::Routine SpriteAdjustment::CPlaceAtEndOfFrame(engine::Ref<SpriteAdjustment> self) {
  engine::WaitForEndOfFrame end;
  co_await end;
  SpriteAdjustment* adjustment = self.Get();
  if (adjustment && adjustment->gameObject()->activeInHierarchy()) adjustment->Place();
}

void SpriteAdjustment::Place() {
  engine::BoxCollider2D* box = collider.Get();
  if (!box) {
    engine::LogWarningOnce("SpriteAdjustment/" + transform()->Path(),
                           "MODULE: SpriteAdjustment on \"" + name() + "\" has no collider; it stays where it is");
    return;
  }
  Vector2 p = AnchoredPosition(_ePreset, ResolutionManager::Instance()->GameRealSize(), box->size() * 0.5f, offset);
  transform()->SetPosition({p.x, p.y, 0.0f});
}

Vector2 SpriteAdjustment::AnchoredPosition(EPreset preset, Vector2 g, Vector2 half, Vector2 o) {
  const int i = static_cast<int>(preset);
  const int column = i % 3;  // left, centre, right
  const int row = i / 3;     // top, middle, bottom
  float x = o.x, y = o.y;
  if (column == 0) x += -g.x + half.x;
  if (column == 2) x += g.x - half.x;
  if (row == 0) y += g.y - half.y;
  if (row == 2) y += -g.y + half.y;
  return {x, y};
}

}  // namespace Pavix::Module::Resolution
