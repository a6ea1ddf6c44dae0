#include "game/frame/util.h"

#include <algorithm>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/ui/rect_transform_utility.h"

namespace Tavoli::Quilvara::Scripts::Common {

engine::RoutineHandle Util::DelayCallback(float delay, std::function<void()> cb) {
  return StartCoroutine(DelayCallbackCoroutine(delay, std::move(cb)));
}

engine::Routine Util::DelayCallbackCoroutine(float delay, std::function<void()> cb) {
  auto wait = engine::WaitForSeconds(delay);
  co_await wait;
  if (cb) cb();
}

std::vector<int> Util::GeneratorRandomNumber(int min, int max, int count) {
  if (count <= 0) return {};
  std::vector<int> out(static_cast<size_t>(count), -1);
  // Values that can be drawn: -1 never counts, since the array starts full of it.
  long long available = std::max(0LL, static_cast<long long>(max) - min);
  if (min <= -1 && -1 < max) --available;
  if (available < count)
    engine::LogWarning("GAME: GeneratorRandomNumber: [" + std::to_string(min) + ", " + std::to_string(max) +
                       ") holds fewer than " + std::to_string(count) + " values; the rest stay -1");
  const int fill = static_cast<int>(std::min<long long>(available, count));
  engine::RandomGenerator rng(static_cast<uint64_t>(engine::Time::UnixMillis()));
  for (int i = 0; i < fill; ++i) {
    int v;
    do {
      v = rng.Range(min, max);
    } while (std::find(out.begin(), out.end(), v) != out.end());
    out[static_cast<size_t>(i)] = v;
  }
  return out;
}

bool Util::IsTrueOrFalse() { return engine::Random::Range(0, 2) == 0; }

int Util::ShuffleLength(int size, int length) {
  if (length > size) {
    engine::LogWarning("GAME: ShuffleArray: length " + std::to_string(length) + " is past the " +
                       std::to_string(size) + " entries; the whole array is shuffled");
    return size;
  }
  return std::max(0, length);
}

bool Util::IsIntersects(const engine::Collider2D* coll_0, const engine::Collider2D* _coll_1) {
  if (!coll_0 || !_coll_1) {
    engine::LogWarning("GAME: IsIntersects with a missing collider");
    return false;
  }
  return coll_0->bounds().Intersects(_coll_1->bounds());
}

bool Util::IsContains(const engine::Collider2D* coll, engine::Vector3 pos) {
  if (!coll) {
    engine::LogWarning("GAME: IsContains with a missing collider");
    return false;
  }
  const engine::Bounds b = coll->bounds();
  if (b.Contains(pos)) return true;
  const engine::Vector3 lo = b.min(), hi = b.max();
  return pos.x > lo.x && pos.x < hi.x && pos.y > lo.y && pos.y < hi.y;
}

engine::Vector3 Util::ScreenPointToWorldPointInRectangle(const engine::ui::RectTransform* targetRect,
                                                         const engine::ui::Canvas* targetCanvas) {
  if (!targetRect || !targetCanvas) {
    engine::LogWarning("GAME: ScreenPointToWorldPointInRectangle without a rectangle or a canvas");
    return {};
  }
  using engine::ui::RectTransformUtility;
  const engine::Camera* camera = targetCanvas->worldCamera.Get();
  const engine::Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, targetRect->position());
  engine::Vector3 world{};
  if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*targetRect, screen, camera, world)) return {};
  return world;
}

void Util::SetupUserInputCollider2d(Pavix::Module::Input::UserInput* input) {
  if (!input) {
    engine::LogWarning("GAME: SetupUserInputCollider2d without a touch target");
    return;
  }
  using Kind = Pavix::Module::Input::UserInput::EColliderType;
  engine::GameObject* go = input->gameObject();
  if (auto* old = go->GetComponent<engine::Collider2D>()) engine::DestroyImmediate(old);
  engine::Collider2D* made = nullptr;
  switch (input->colliderType) {
    case Kind::Circle: made = go->AddComponent<engine::CircleCollider2D>(); break;
    case Kind::Box: made = go->AddComponent<engine::BoxCollider2D>(); break;
    case Kind::Polygon: made = go->AddComponent<engine::PolygonCollider2D>(); break;
    default: break;
  }
  input->SetTouchCollider(made);
  input->RefreshColliderData();
}

engine::Vector2 Util::GetDesignSize() { return {1280.0f, 720.0f}; }

}  // namespace Tavoli::Quilvara::Scripts::Common
