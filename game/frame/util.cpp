/*
 * Collects helpers for the game scripts: delayed callbacks, scene loading behind a loading view,
 * random draws, collider and coordinate tests, and texture copies. The loaders start a routine on
 * this object, wait for the scene operation inside it, and hand the last step to DelayCallback,
 * which hides the view and then calls the caller's end step. Work that waits therefore depends on
 * this object staying alive. The collider, coordinate and texture helpers answer missing input
 * with a logged warning and an empty result.
 */
#include "game/frame/util.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_manager.h"
#include "engine/device/application.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/ui/rect_transform_utility.h"
#include "module/effects/screen_effect_manager.h"
#include "module/input/input_manager.h"
#include "module/services/check_internet_connect.h"

namespace Tavoli::Quilvara::Scripts::Common {

engine::RoutineHandle Util::DelayCallback(float delay, std::function<void()> cb) {
  return StartCoroutine(DelayCallbackCoroutine(delay, std::move(cb)));
}

// The callback is taken by value so that it lives in the routine for the whole wait, after the
// caller's own copy may be gone. An empty callback is allowed and the wait then ends without
// effect; the sprite loader relies on that for a missing middle step.
engine::Routine Util::DelayCallbackCoroutine(float delay, std::function<void()> cb) {
  auto wait = engine::WaitForSeconds(delay);
  co_await wait;
  if (cb) cb();
}

// Draws count different values from min up to but not including max, by drawing again whenever a
// value is already in the array. Slots that cannot be filled keep -1, and a count of 0 or less
// gives an empty vector.
std::vector<int> Util::GeneratorRandomNumber(int min, int max, int count) {
  if (count <= 0) return {};
  std::vector<int> out(static_cast<size_t>(count), -1);
  // Values that can be drawn: -1 never counts, since the array starts full of it.
  long long available = std::max(0LL, static_cast<long long>(max) - min);
  // For min -2, max 3 and count 5 the range holds five values, but -1 is among them, so four
  // remain: -2, 0, 1 and 2. The fifth slot stays -1.
  if (min <= -1 && -1 < max) --available;
  if (available < count)
    engine::LogWarning("GAME: GeneratorRandomNumber: [" + std::to_string(min) + ", " + std::to_string(max) +
                       ") holds fewer than " + std::to_string(count) + " values; the rest stay -1");
  // This cap keeps the loop below finite: once each drawable value is in the array, another draw
  // could not find a new one.
  const int fill = static_cast<int>(std::min<long long>(available, count));
  // The seed is the clock in milliseconds, so calls with equal arguments that read the same
  // millisecond draw the same numbers.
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

// --- Scene loaders ---------------------------------------------------------------

namespace {

// Dereferences the manager and its extension without a test, so both must exist before a loader is
// called.
Pavix::Module::ScreenEffect::ScreenExtension& Effects() {
  return *Pavix::Module::ScreenEffect::ScreenEffectManager::Instance()->Extension();
}

}  // namespace

void Util::LoadSceneAsyncWithProgress(const std::string& scene, Action middleComplete, Action loadComplete) {
  engine::Log("LoadSceneAsync : " + scene);
  StartCoroutine(CLoadSceneAsyncWithProgress(scene, std::move(middleComplete), std::move(loadComplete)));
}

// Runs in three stages: a ramp of the bar to 0.5 that is not tied to the load, the load itself
// with the bar following, then the middle step and the delayed end. The scene name is a copy
// because the routine resumes after the caller's string may have gone.
engine::Routine Util::CLoadSceneAsyncWithProgress(std::string scene, Action middleComplete, Action loadComplete) {
  {
    auto frame = engine::NextFrame();
    co_await frame;
  }
  // The view lives on the kept screen-effect canvas; a Ref all the same, since
  // other code may destroy it while the load runs.
  engine::Ref<engine::ui::Slider> slider(Effects().ShowLoadingProgress(false, 8.0f, 0.05f, {}));
  // Without a slider the ramp still counts up from 0 and waits at each raise, so the load starts
  // after the same delay whether or not the view was shown. From 0 it takes twenty raises of
  // 0.025.
  float value = slider ? slider->value() : 0.0f;
  while (value < 0.5f) {
    value += 0.025f;
    if (slider) slider->SetValue(value);
    auto step = engine::WaitForSeconds(0.01f);
    co_await step;
  }
  std::shared_ptr<engine::SceneLoadOperation> op = engine::Engine::Current()->scenes().LoadSceneAsync(scene);
  // Holds back the scene switch until the loop below has seen 0.9, so that the bar can be set to
  // full before the old scene goes.
  op->allowSceneActivation = false;
  while (!op->IsDone()) {
    // Reports of 0.5 or less are skipped because the ramp has already put the bar there; following
    // a report of 0.1 would pull it back. The Ref is tested on each pass, since the slider can
    // disappear between frames.
    if (op->progress > 0.5f && slider) slider->SetValue(op->progress);
    // At 0.9 the line above has just written 0.9, and this overwrites it with 1 in the same pass,
    // so the bar goes to full without resting there.
    if (op->progress >= 0.9f) {
      op->allowSceneActivation = true;
      if (slider) slider->SetValue(1.0f);
    }
    auto frame = engine::NextFrame();
    co_await frame;
  }
  // The operation is done, so this step already finds the new scene active, while the loading view
  // still covers it.
  if (middleComplete) middleComplete();
  DelayCallback(0.2f, [loadComplete = std::move(loadComplete)] {
    // The hide is requested before the end step, and even when the show was refused, so a progress
    // view that was already up is taken down too.
    Effects().HideLoadingProgress(0.0f);
    if (loadComplete) loadComplete();
  });
}

void Util::LoadSceneAsyncWithSprite(const std::string& scene, Action middleComplete, Action loadComplete) {
  Effects().ShowLoadingSprite(4.0f, true, {});
  // Both delays last 0.5 s and are started in this order, so the middle step runs in the old
  // scene, before the load begins.
  DelayCallback(0.5f, std::move(middleComplete));
  // Runs on this object's own routine, which ends with it: `this` is alive here.
  DelayCallback(0.5f, [this, scene, loadComplete = std::move(loadComplete)] {
    StartCoroutine(CLoadSceneAsync(scene, {}, loadComplete));
  });
}

void Util::LoadSceneAsync(const std::string& scene, Action loadComplete) {
  StartCoroutine(CLoadSceneAsync(scene, {}, std::move(loadComplete)));
}

// Shared by the plain and the sprite loader. It leaves activation alone, so the scene switches as
// soon as it is loaded, and the end follows 0.5 s later.
engine::Routine Util::CLoadSceneAsync(std::string scene, Action middleComplete, Action loadComplete) {
  (void)middleComplete;
  auto frame = engine::NextFrame();
  co_await frame;
  std::shared_ptr<engine::SceneLoadOperation> op = engine::Engine::Current()->scenes().LoadSceneAsync(scene);
  auto load = engine::WaitFor(op);
  co_await load;
  DelayCallback(0.5f, [loadComplete = std::move(loadComplete)] {
    Effects().HideLoadingSprite(0.0f);
    if (loadComplete) loadComplete();
  });
}

// Any network counts, carrier data included. This tells only that a network is there, not that a
// server answers.
bool Util::IsInternetConnect() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void Util::InternetErrorPopup() { CheckInternetConnect::OpenInternetErrorPopup(); }

bool Util::IsTrueOrFalse() { return engine::Random::Range(0, 2) == 0; }

// Limits a requested shuffle length to what the array holds: for 5 entries, 8 gives 5 with a
// warning, 3 stays 3 and -2 gives 0.
int Util::ShuffleLength(int size, int length) {
  if (length > size) {
    engine::LogWarning("GAME: ShuffleArray: length " + std::to_string(length) + " is past the " +
                       std::to_string(size) + " entries; the whole array is shuffled");
    return size;
  }
  return std::max(0, length);
}

// Compares bounding boxes, not shapes: two circles placed diagonally can count as intersecting
// while their outlines do not touch.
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
  // Ignores depth, so a point on another z plane still counts. With bounds from (0, 0, 0) to (2,
  // 1, 0), the point (1, 0.5, -10) fails the test above and passes here. The comparison is strict,
  // so at another depth a point exactly on the edge is outside.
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
  // Projects the rectangle's position to the screen and then back onto the rectangle's plane. Both
  // directions must use the same camera, or the point would not map back.
  const engine::Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, targetRect->position());
  engine::Vector3 world{};
  // A failed projection returns the zero vector, as missing arguments do, so callers cannot tell
  // it from a real position at the origin.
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
  // Removed at once, so that the old collider is gone before the new one is added and the object
  // does not carry two for the rest of the frame.
  if (auto* old = go->GetComponent<engine::Collider2D>()) engine::DestroyImmediate(old);
  engine::Collider2D* made = nullptr;
  switch (input->colliderType) {
    case Kind::Circle: made = go->AddComponent<engine::CircleCollider2D>(); break;
    case Kind::Box: made = go->AddComponent<engine::BoxCollider2D>(); break;
    case Kind::Polygon: made = go->AddComponent<engine::PolygonCollider2D>(); break;
    default: break;
  }
  // For a kind outside the three above this passes null, and the object is left without the
  // collider just removed.
  input->SetTouchCollider(made);
  input->RefreshColliderData();
}

engine::Vector2 Util::GetDesignSize() { return {1280.0f, 720.0f}; }

// --- Textures ------------------------------------------------------------------

namespace {

bool HasTexture(const engine::Texture* t, const char* what) {
  if (t) return true;
  engine::LogWarning(std::string("GAME: ") + what + " without a texture");
  return false;
}

}  // namespace

std::shared_ptr<engine::Sprite> Util::ToSprite(std::shared_ptr<engine::Texture2D> t, int pixelsPerUnit) {
  if (!HasTexture(t.get(), "ToSprite")) return nullptr;
  // Computed before the texture is moved into Create, because t is empty from then on. The pivot
  // is the centre, and a 200 pixel wide texture at 100 pixels per unit becomes 2 units wide.
  const engine::Rect rect{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
  return engine::Sprite::Create(std::move(t), rect, {0.5f, 0.5f}, static_cast<float>(pixelsPerUnit));
}

std::shared_ptr<engine::Texture2D> Util::GetClone_1(const std::shared_ptr<engine::Texture2D>& t, bool) {
  if (!HasTexture(t.get(), "GetClone_1")) return nullptr;
  auto copy = std::make_shared<engine::Texture2D>(t->width(), t->height());
  CopyTexture(*t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())}, *copy);
  copy->Apply();
  return copy;
}

// Copies by drawing the texture into a temporary render texture and reading that back, where
// GetClone_1 copies the region directly.
std::shared_ptr<engine::Texture2D> Util::GetClone_2(const std::shared_ptr<engine::Texture2D>& t, bool) {
  if (!HasTexture(t.get(), "GetClone_2")) return nullptr;
  auto target = engine::RenderTexture::GetTemporary(t->width(), t->height(), 0);
  engine::Graphics::Blit(*t, *target);
  // ReadPixels reads from the active render target, so the temporary one is made active for the
  // read. The previous target is put back before the release, so that later drawing does not go to
  // a released texture.
  auto previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(target);
  auto copy = std::make_shared<engine::Texture2D>(t->width(), t->height());
  copy->ReadPixels({0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())}, 0, 0);
  copy->Apply();
  engine::RenderTexture::SetActive(previous);
  engine::RenderTexture::ReleaseTemporary(target);
  return copy;
}

std::shared_ptr<engine::Texture2D> Util::GetClone(const std::shared_ptr<engine::Texture2D>& t, bool) {
  if (!HasTexture(t.get(), "GetClone")) return nullptr;
  auto copy = std::make_shared<engine::Texture2D>(t->width(), t->height());
  for (int x = 0; x < t->width(); ++x) {
    for (int y = 0; y < t->height(); ++y) {
      const engine::Color c = t->GetPixel(x, y);
      // Fully transparent pixels lose their hidden colour: (1, 1, 1, 0) is stored as (0, 0, 0, 0).
      // Other pixels are copied unchanged, which makes this clone differ from the other two.
      copy->SetPixel(x, y, c.a > 0.0f ? c : engine::Color(0, 0, 0, 0));
    }
  }
  copy->Apply();
  return copy;
}

void Util::CopyTexture(const engine::Texture2D& source, engine::Rect sourceRect, engine::Texture2D& destination) {
  // Fractions of the rectangle are cut off, and the region lands at 0, 0 of the destination
  // wherever it lay in the source.
  engine::Graphics::CopyTexture(source, static_cast<int>(sourceRect.x), static_cast<int>(sourceRect.y),
                                static_cast<int>(sourceRect.width), static_cast<int>(sourceRect.height), destination,
                                0, 0);
}

// Gives each target pixel the average of the source pixels in a window around its mapped position.
// The window is as wide as the ratio of source to target size.
std::shared_ptr<engine::Texture2D> Util::ResizeTexture(const std::shared_ptr<engine::Texture2D>& source,
                                                       engine::Vector2 size) {
  if (!HasTexture(source.get(), "ResizeTexture")) return nullptr;
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (w <= 0 || h <= 0) {
    engine::LogWarning("GAME: ResizeTexture to " + std::to_string(w) + " x " + std::to_string(h) + " makes nothing");
    return nullptr;
  }
  const int W = source->width(), H = source->height();
  const std::vector<engine::Color> src = source->GetPixels();
  std::vector<engine::Color> dst(static_cast<size_t>(w) * h);
  // Half the window width. From 4 to 2 pixels it is 1: column 1 maps to 2 and averages source
  // columns 1 and 2, while column 0 maps to 0 and, clamped at the edge, takes column 0 alone.
  const float rx = static_cast<float>(W) / size.x * 0.5f;
  const float ry = static_cast<float>(H) / size.y * 0.5f;
  for (size_t i = 0; i < dst.size(); ++i) {
    // Splits the flat index into column and row: at a width of 2, index 3 is column 1 of row 1.
    const float c = std::fmod(static_cast<float>(i), size.x);
    const float r = std::floor(static_cast<float>(i) / size.x);
    const float cx = c / size.x * static_cast<float>(W);
    const float cy = r / size.y * static_cast<float>(H);
    const int x0 = std::max(static_cast<int>(std::floor(cx - rx)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(cx + rx)), W);
    const int y0 = std::max(static_cast<int>(std::floor(cy - ry)), 0);
    const int y1 = std::min(static_cast<int>(std::ceil(cy + ry)), H);
    engine::Color sum(0, 0, 0, 0);
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        sum = sum + src[static_cast<size_t>(W) * y + x];
        ++count;
      }
    }
    // Guards the division: a window without pixels would leave the target pixel at its initial
    // colour.
    if (count > 0) {
      const float n = static_cast<float>(count);
      dst[i] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
    }
  }
  auto out = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
  out->SetPixels(dst);
  out->Apply();
  return out;
}

engine::Vector3 Util::GetTouchLocalPosition(const engine::Transform* parent) {
  return GetTouchLocalPosition(parent, {});
}

engine::Vector3 Util::GetTouchLocalPosition(const engine::Transform* parent, engine::Vector3 addPosition) {
  // The offset is added in world space, before the conversion, so a scaled or rotated parent
  // changes how large it is and where it points in the result. Without a parent the world position
  // is returned.
  const engine::Vector3 world = Pavix::Module::Input::InputManager::Instance()->GetInputWorldPosition() + addPosition;
  return parent ? parent->InverseTransformPoint(world) : world;
}

}  // namespace Tavoli::Quilvara::Scripts::Common
