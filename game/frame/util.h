// Util: the game's persistent helper manager: a delayed callback that outlives
// scene loads, random draws and shuffles, bounds tests of 2D colliders, the
// screen-to-world placement of a UI rectangle, the collider set-up of touch
// targets, and the design size; texture helpers for the paint and scratch
// layers (copies, a box-filter resize, sprites over a whole texture) and the
// pointer in an object's local coordinates; the scene loaders behind the
// loading views, the internet check and the internet-error popup.
//
// A persistent singleton (Util::Instance() makes the kept object "Util"). Its
// routines run on that object, so a scene load or a scene stopping its own
// routines never cancels them; only the returned handle does
// (Util::Instance()->StopCoroutine(handle)). Random draws use the engine's
// seeded generator (uniform integers with an exclusive upper bound), except
// GeneratorRandomNumber, which seeds a fresh generator from the engine clock.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "module/core/singleton.h"
#include "module/input/user_input.h"

namespace Tavoli::Quilvara::Scripts::Common {

class Util : public Pavix::Module::Core::PersistentSingleton<Util> {
 public:
  using Action = std::function<void()>;

  // --- Scene loaders (routines on this kept object, so they outlive the scene
  // that asked; callbacks may be empty) ---
  // The progress view: one frame, the view shown (8 frames a second, no sliding
  // of its own), the bar raised by 0.025 every 0.01 s (at least a frame) to 0.5,
  // then the load with activation held; the bar follows the load's progress
  // above 0.5, and at 0.9 activation is allowed and the bar set to 1. Once the
  // new scene is active: `middleComplete`, and 0.2 s later the view hidden and
  // `loadComplete`. A refused show (the view already up) leaves the bar alone.
  void LoadSceneAsyncWithProgress(const std::string& scene, Action middleComplete, Action loadComplete);
  engine::Routine CLoadSceneAsyncWithProgress(std::string scene, Action middleComplete, Action loadComplete);
  // The frame view with its background (4 frames a second); 0.5 s later
  // `middleComplete` and CLoadSceneAsync(scene, none, loadComplete).
  void LoadSceneAsyncWithSprite(const std::string& scene, Action middleComplete, Action loadComplete);
  // CLoadSceneAsync(scene, none, loadComplete), with no view shown.
  void LoadSceneAsync(const std::string& scene, Action loadComplete);
  // One frame, the load (activation allowed) until done, then 0.5 s later the
  // frame view hidden and `loadComplete`. `middleComplete` is not used.
  engine::Routine CLoadSceneAsync(std::string scene, Action middleComplete, Action loadComplete);
  // Connected unless the device reports the network as not reachable (carrier
  // data and a local network both count). Nothing is probed.
  static bool IsInternetConnect();
  // The internet-error popup of the fallback texts, no exit button; its button
  // quits the app.
  void InternetErrorPopup();

  // Runs `cb` once after `delay` seconds of scaled time, on this kept object.
  engine::RoutineHandle DelayCallback(float delay, std::function<void()> cb);
  // The routine itself, for callers that host it on a component of their own.
  static engine::Routine DelayCallbackCoroutine(float delay, std::function<void()> cb);

  // `count` different integers drawn from [min, max), in the order drawn. When the
  // range holds fewer than `count` values other than -1, the rest stay -1 (logged).
  static std::vector<int> GeneratorRandomNumber(int min, int max, int count);
  static bool IsTrueOrFalse();

  // For i in 0..length-1 two uniform indices in [0, length) swap entries (in place).
  template <class C>
  static C& ShuffleArray(C& array) {
    return ShuffleArray(array, static_cast<int>(array.size()));
  }
  // The same over the first `length` entries (at most the size).
  template <class C>
  static C& ShuffleArray(C& array, int length) {
    const int n = ShuffleLength(static_cast<int>(array.size()), length);
    for (int i = 0; i < n; ++i) {
      const int a = engine::Random::Range(0, n);
      const int b = engine::Random::Range(0, n);
      using std::swap;
      swap(array[static_cast<size_t>(a)], array[static_cast<size_t>(b)]);
    }
    return array;
  }
  template <class T>
  static std::vector<T>& ShuffleList(std::vector<T>& list) {
    return ShuffleArray(list);
  }
  // A copy one longer with `item` last (an empty array gives just the item).
  template <class T>
  static std::vector<T> Append(const std::vector<T>& array, T item) {
    std::vector<T> out;
    out.reserve(array.size() + 1);
    out.insert(out.end(), array.begin(), array.end());
    out.push_back(std::move(item));
    return out;
  }

  // The bounding boxes overlap in x, y and z, touching faces included (colliders
  // at different world z never meet). False for a missing collider.
  static bool IsIntersects(const engine::Collider2D* coll_0, const engine::Collider2D* _coll_1);
  // The box holds `pos` (faces included), or `pos` lies strictly inside its x and
  // y ranges whatever its z.
  static bool IsContains(const engine::Collider2D* coll, engine::Vector3 pos);
  // The world point on `targetRect`'s plane under its own screen point, seen by
  // the canvas's camera (an overlay canvas: none); the zero point when that fails.
  static engine::Vector3 ScreenPointToWorldPointInRectangle(const engine::ui::RectTransform* targetRect,
                                                            const engine::ui::Canvas* targetCanvas);
  // Replaces the touch target's 2D collider at once by a new one of its
  // colliderType (Circle, Box, Polygon) fitted to its sprite, and refreshes the
  // target's collider data. Another colliderType value adds none.
  static void SetupUserInputCollider2d(Pavix::Module::Input::UserInput* input);
  // The design resolution in pixels, (1280, 720).
  static engine::Vector2 GetDesignSize();

  // --- Textures (a missing texture gives none, logged) ---
  // A sprite over the whole texture, pivot at the centre.
  std::shared_ptr<engine::Sprite> ToSprite(std::shared_ptr<engine::Texture2D> t, int pixelsPerUnit);
  // A new RGBA32 texture of t's size holding t's pixels (copied), applied. The
  // flag is kept for the callers and does nothing.
  std::shared_ptr<engine::Texture2D> GetClone_1(const std::shared_ptr<engine::Texture2D>& t, bool applyImmediately);
  // The same through a temporary render target: t drawn into it and read back.
  std::shared_ptr<engine::Texture2D> GetClone_2(const std::shared_ptr<engine::Texture2D>& t, bool applyImmediately);
  // A copy in which every pixel of alpha 0 (or less) is transparent black.
  std::shared_ptr<engine::Texture2D> GetClone(const std::shared_ptr<engine::Texture2D>& t, bool applyImmediately);
  // Copies `sourceRect` (each value truncated) of source to (0, 0) of destination.
  void CopyTexture(const engine::Texture2D& source, engine::Rect sourceRect, engine::Texture2D& destination);
  // A new RGBA32 texture of (int) size.x by (int) size.y, each pixel the plain
  // average of the source pixels in a box around its (unshifted) source point.
  std::shared_ptr<engine::Texture2D> ResizeTexture(const std::shared_ptr<engine::Texture2D>& source,
                                                   engine::Vector2 size);
  // The pointer's world point (InputManager), plus `addPosition`, in `parent`'s
  // local coordinates (world coordinates without a parent).
  engine::Vector3 GetTouchLocalPosition(const engine::Transform* parent);
  engine::Vector3 GetTouchLocalPosition(const engine::Transform* parent, engine::Vector3 addPosition);

 private:
  static int ShuffleLength(int size, int length);
};

}  // namespace Tavoli::Quilvara::Scripts::Common
