/*
 * Paints by stamping a brush into a render target that Awake prepares. Update turns a held pointer
 * into a target pixel and passes it to DrawTexture, which can also be called directly once Awake
 * has run.
 */
#include "game/frame/dev/paint_texture.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"

namespace {

constexpr int kMaxResolution = 4096;  // the largest texture side the engine decodes
constexpr int kDefaultResolution = 512;

}  // namespace

void PaintTexture::Awake() {
  if (resolution < 1 || resolution > kMaxResolution) {
    engine::LogWarning("PaintTexture: resolution " + std::to_string(resolution) + " is outside 1.." +
                       std::to_string(kMaxResolution) + "; using " + std::to_string(kDefaultResolution));
    resolution = kDefaultResolution;
  }
  mr = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
  rt = std::make_shared<engine::RenderTexture>(resolution, resolution, 32);
  std::shared_ptr<engine::Material> material = mr ? mr->material() : nullptr;
  // A main texture that is not a Texture2D gives null here and is treated like a missing one.
  auto plain = material ? std::dynamic_pointer_cast<engine::Texture2D>(material->mainTexture()) : nullptr;
  mainTex = plain ? plain : std::make_shared<engine::Texture2D>(resolution, resolution);
  engine::Graphics::Blit(*mainTex, *rt);
  // This comes after the main texture was read and copied; done earlier, the starting picture
  // would be lost.
  if (material) material->SetMainTexture(rt);
  if (!brushTexture) {
    brushTexture = std::make_shared<engine::Texture2D>(resolution, resolution);
    brushTexture->SetPixels(std::vector<engine::Color>(static_cast<size_t>(resolution) * resolution, engine::Color(1, 0, 0, 1)));
    brushTexture->Apply();
  }
}

void PaintTexture::Update() {
  if (!engine::Input::GetMouseButton(0)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  // A zero direction makes the ray a test of the single point under the pointer.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0});
  if (hit) DrawTexture(hit.point * static_cast<float>(resolution));
}

void PaintTexture::DrawTexture(engine::Vector2 uv) {
  if (!rt || !brushTexture) return;  // before Awake
  engine::RenderTexture::SetActive(rt);
  const float side = brushSize * static_cast<float>(resolution);
  // The rectangle's y runs down while uv runs up: with height 512, uv.y 200 and side 51.2 the top
  // edge is 512 - 200 - 25.6 = 286.4.
  const engine::Rect square{uv.x - side / 2, static_cast<float>(rt->height()) - uv.y - side / 2, side, side};
  engine::Graphics::DrawTexture(square, *brushTexture);
  engine::RenderTexture::SetActive(nullptr);
}
