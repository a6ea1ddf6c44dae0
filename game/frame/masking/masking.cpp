/*
 * Keeps a mask quad and the sprites around it in step through material property blocks, leaving
 * shared materials unchanged. Setters only raise a refresh flag; the work waits for LateUpdate,
 * which updates the quad every frame but feeds the sprites only when the mask's matrix changed or
 * the flag is up. The flag starts raised, so the first pass with a parent feeds them all, and it
 * drops once they are fed. Two blocks are created on first use and kept: one for the quad, one
 * shared by the sprites in turn.
 */
#include "game/frame/masking/masking.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/masking/constants.h"

namespace Alpha_Mask::Scripts {

using engine::Matrix4x4;
using engine::MaterialPropertyBlock;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

const int kAlphaTex = engine::Shader::PropertyToID("_AlphaTex");
const int kEnabled = engine::Shader::PropertyToID("_Enabled");
const int kIsThisText = engine::Shader::PropertyToID("_IsThisText");
const int kAlphaTexSt = engine::Shader::PropertyToID("_AlphaTex_ST");
const int kWorldToMask = engine::Shader::PropertyToID("_WorldToMask");
const int kMainTex = engine::Shader::PropertyToID("_MainTex");
const int kMainTexSt = engine::Shader::PropertyToID("_MainTex_ST");

constexpr float kSameValue = 1e-10f;  // squared distance below which two values count as equal

// The length test comes first because std::equal reads as many characters from b as a holds. The
// casts matter too: tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A null material or a missing tag counts as not masked, so sprites must opt in.
bool TaggedToMask(const engine::Material* material) {
  return material && EqualsIgnoringCase(material->GetTag("ToMasked", false, "false"), "true");
}

float SqrDistance(Vector4 a, Vector4 b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z, w = a.w - b.w;
  return x * x + y * y + z * z + w * w;
}

// Column by column, each within the vector tolerance.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c) {
    const Vector4 ca{a.at(0, c), a.at(1, c), a.at(2, c), a.at(3, c)};
    const Vector4 cb{b.at(0, c), b.at(1, c), b.at(2, c), b.at(3, c)};
    // A column with one element off by 0.00002 gives 4e-10 and counts as changed; one off by
    // 0.000005 gives 2.5e-11 and does not.
    if (SqrDistance(ca, cb) >= kSameValue) return false;
  }
  return true;
}

bool Differs(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() >= kSameValue; }

}  // namespace

// The fields are public, but assigning one directly skips the refresh request; sprites would then
// keep the old value until the mask moves or something else asks for a refresh.
void Masking::SetIsMaskingEnabled(bool value) {
  if (value == isMaskingEnabled) return;
  isMaskingEnabled = value;
  ScheduleFullMaskRefresh();
}

// Compares pointers, not pixels: handing in the same texture again schedules nothing.
void Masking::SetMainTex(std::shared_ptr<engine::Texture2D> value) {
  if (value == mainTex) return;
  mainTex = std::move(value);
  ScheduleFullMaskRefresh();
}

void Masking::SetMainTexTiling(Vector2 value) {
  if (!Differs(value, mainTexTiling)) return;
  mainTexTiling = value;
  ScheduleFullMaskRefresh();
}

void Masking::SetMainTexOffset(Vector2 value) {
  if (!Differs(value, mainTexOffset)) return;
  mainTexOffset = value;
  ScheduleFullMaskRefresh();
}

bool Masking::DisplayMaskReference() {
  engine::MeshRenderer* quad = QuadRenderer();
  return quad && quad->enabled();
}

void Masking::SetDisplayMaskReference(bool value) {
  if (engine::MeshRenderer* quad = QuadRenderer()) quad->SetEnabled(value);
}

// Each leading "../" is removed, so the constant yields "Material/Alpha-Mask-Material".
std::string Masking::MaskResourcePath() {
  std::string_view path = Constants::Mask::MASK_RESOURCE_ADDRESS;
  while (path.starts_with("../")) path.remove_prefix(3);
  return std::string(path);
}

// The lookup is cached once it succeeds and repeated while the reference is empty, so a renderer
// added later is still found. Callers must handle null.
engine::MeshRenderer* Masking::QuadRenderer() {
  if (!_meshRenderer) _meshRenderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
  return _meshRenderer.Get();
}

// Only a successful load is remembered; after a failure each call tries again and logs again.
std::shared_ptr<engine::Material> Masking::MaskMaterial() {
  if (!_maskMaterial) {
    _maskMaterial = engine::Resources::Load<engine::Material>(MaskResourcePath());
    if (!_maskMaterial) engine::LogError(std::string(Constants::Mask::MASK_RESOURCE_ADDRESS) + " not found!");
  }
  return _maskMaterial;
}

void Masking::Initialization() {
  // A quad that already has a material keeps both it and its enabled state.
  if (engine::MeshRenderer* quad = QuadRenderer(); quad && !quad->sharedMaterial()) {
    if (auto material = MaskMaterial()) quad->SetSharedMaterial(material);
    quad->SetEnabled(false);
  }
  // The quad casts and receives no shadows: the renderer has none to switch off.
  ScheduleFullMaskRefresh();
}

// Corners run bottom left, bottom right, top left, top right; the triangles and uvs below depend
// on that order.
void Masking::GetMaskQuad(engine::Mesh& mesh, engine::Rect rect) {
  const std::vector<Vector3> vertices{{rect.xMin(), rect.yMin(), 0},
                                      {rect.xMax(), rect.yMin(), 0},
                                      {rect.xMin(), rect.yMax(), 0},
                                      {rect.xMax(), rect.yMax(), 0}};
  // Both triangles wind clockwise seen from the -z side, which is where the normals point.
  const std::vector<int> triangles{0, 2, 1, 2, 3, 1};
  const std::vector<Vector3> normals(4, Vector3{0, 0, -1});
  const std::vector<Vector2> uv{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Exact comparison, with no tolerance: even a tiny change of the rectangle rewrites the
  // vertices, while the other three arrays, which don't depend on it, stay as they are.
  if (!BasicArrayCompare(mesh.vertices, vertices)) mesh.vertices = vertices;
  if (!BasicArrayCompare(mesh.triangles, triangles)) mesh.triangles = triangles;
  if (!BasicArrayCompare(mesh.normals, normals)) mesh.normals = normals;
  if (!BasicArrayCompare(mesh.uv, uv)) mesh.uv = uv;
}

bool Masking::BasicArrayCompare(const std::vector<int>& one, const std::vector<int>& two) {
  return one.size() == two.size() && std::equal(one.begin(), one.end(), two.begin());
}

bool Masking::BasicArrayCompare(const std::vector<Vector2>& one, const std::vector<Vector2>& two) {
  return one.size() == two.size() && std::equal(one.begin(), one.end(), two.begin(), [](Vector2 a, Vector2 b) {
           return a.x == b.x && a.y == b.y;
         });
}

bool Masking::BasicArrayCompare(const std::vector<Vector3>& one, const std::vector<Vector3>& two) {
  return one.size() == two.size() && std::equal(one.begin(), one.end(), two.begin(), [](Vector3 a, Vector3 b) {
           return a.x == b.x && a.y == b.y && a.z == b.z;
         });
}

void Masking::Awake() {
  if (!GetComponent<engine::MeshRenderer>()) gameObject()->AddComponent<engine::MeshRenderer>();
}

void Masking::Start() {
  if (engine::MeshRenderer* quad = QuadRenderer()) quad->SetEnabled(false);
}

// Runs after the Update calls, so movement made there counts in the same frame.
void Masking::LateUpdate() {
  RefreshQuad();
  MaskPass();
}

void Masking::RefreshQuad() {
  engine::MeshRenderer* quad = QuadRenderer();
  if (!quad) return;
  if (!_maskPropertyBlock) _maskPropertyBlock = std::make_unique<MaterialPropertyBlock>();
  // Reads the current block first so that values set on the quad by others survive the write back.
  quad->GetPropertyBlock(*_maskPropertyBlock);
  if (mainTex) _maskPropertyBlock->SetTexture(kMainTex, mainTex);
  _maskPropertyBlock->SetVector(kMainTexSt, {mainTexTiling.x, mainTexTiling.y, mainTexOffset.x, mainTexOffset.y});
  quad->SetPropertyBlock(*_maskPropertyBlock);
}

void Masking::MaskPass() {
  engine::Transform* self = transform();
  engine::Transform* parent = self->parent();
  // Returns with the refresh flag untouched, so a pending request is served once the mask gets a
  // parent.
  if (!parent) return;
  Vector3 size{1, 1, 1};
  if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(self)) {
    const engine::Rect r = rect->rect();
    size = {r.width, r.height, 1};
  }
  const Vector3 scale = self->lossyScale();
  // The inverse maps the mask's extent to -0.5..0.5. For an unrotated mask at x = 3 with size 1
  // and scale 2, world x = 4 becomes (4 - 3) / 2 = 0.5, its right edge.
  const Matrix4x4 worldToMask =
      Matrix4x4::TRS(self->position(), self->rotation(), {size.x * scale.x, size.y * scale.y, size.z * scale.z}).Inverse();
  // An unmoved mask costs only this comparison unless a refresh was requested.
  if (SameMatrix(worldToMask, PreWorldToMask)) {
    PreWorldToMask = worldToMask;
    if (!_fullMaskRefresh) return;
  } else {
    _fullMaskRefresh = true;
    PreWorldToMask = worldToMask;
  }
  FeedSprites(parent->gameObject(), worldToMask);
  _fullMaskRefresh = false;
}

void Masking::FeedSprites(engine::GameObject* parent, const Matrix4x4& worldToMask) {
  if (!_maskBackGroundPropertyBlock) _maskBackGroundPropertyBlock = std::make_unique<MaterialPropertyBlock>();
  MaterialPropertyBlock& block = *_maskBackGroundPropertyBlock;
  const Vector4 tilingAndOffset{mainTexTiling.x, mainTexTiling.y, mainTexOffset.x, mainTexOffset.y};
  // Each renderer comes once; those on the parent and on the mask's own object are left out.
  for (engine::Renderer* renderer : parent->GetComponentsInChildren<engine::Renderer>(true)) {
    const engine::GameObject* owner = renderer->gameObject();
    if (owner == parent || owner == gameObject()) continue;
    auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer);
    // Renderers of other kinds are passed over here, as are sprites without the tag.
    if (!sprite || !TaggedToMask(sprite->sharedMaterial().get())) continue;
    // Must come before the writes: the block is shared, and loading this sprite's own values keeps
    // those of the previous sprite from being passed on.
    sprite->GetPropertyBlock(block);
    if (mainTex) block.SetTexture(kAlphaTex, mainTex);
    // Sprites are fed even with masking off, since this 0 is what tells them to stop masking.
    block.SetFloat(kEnabled, isMaskingEnabled ? 1.0f : 0.0f);
    block.SetFloat(kIsThisText, 0.0f);
    block.SetVector(kAlphaTexSt, tilingAndOffset);
    block.SetMatrix(kWorldToMask, worldToMask);
    sprite->SetPropertyBlock(block);
  }
}

}  // namespace Alpha_Mask::Scripts
